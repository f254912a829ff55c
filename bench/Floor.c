/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The floor: the plain client library's own loop, as a C program writes it. */

#include "Floor.h"

#include <mysql.h>

#include <stdlib.h>
#include <string.h>
#include <strings.h>

static MYSQL* Connect(const char* user, const char* password)
{
    MYSQL* mysql = mysql_init(NULL);
    if (!mysql)
        return NULL;
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    if (!mysql_real_connect(mysql, "localhost", user, password, NULL, 3306, NULL, 0) ||
        mysql_select_db(mysql, "MyData") != 0) {
        mysql_close(mysql);
        return NULL;
    }
    return mysql;
}

/* The statement with each "%s" replaced by the next value, escaped. */
static char* Compose(MYSQL* mysql, const char* statement, const char* const* values, size_t count)
{
    size_t size = strlen(statement) + 1;
    for (size_t i = 0; i < count; ++i)
        size += 2 * strlen(values[i]);
    char* text = malloc(size);
    if (!text)
        return NULL;
    char* out = text;
    size_t next = 0;
    for (const char* c = statement; *c; ++c) {
        if (c[0] == '%' && c[1] == 's' && next < count) {
            out += mysql_real_escape_string(mysql, out, values[next], strlen(values[next]));
            ++next;
            ++c;
        } else {
            *out++ = *c;
        }
    }
    *out = '\0';
    return text;
}

static int CompareTitles(const void* a, const void* b)
{
    return strcasecmp(*(char* const*)a, *(char* const*)b);
}

int FloorList(const char* user, const char* password, const char* statement, const char* pattern,
              struct FloorTitles* out)
{
    out->titles = NULL;
    out->count = 0;
    MYSQL* mysql = Connect(user, password);
    if (!mysql)
        return -1;
    char* query = Compose(mysql, statement, &pattern, pattern ? 1 : 0);
    MYSQL_RES* result = query && mysql_query(mysql, query) == 0 ? mysql_store_result(mysql) : NULL;
    free(query);
    if (result) {
        out->titles = malloc(sizeof(char*) * (size_t)mysql_num_rows(result) + 1);
        MYSQL_ROW row;
        while (out->titles && (row = mysql_fetch_row(result)) != NULL) {
            if (row[0])
                out->titles[out->count++] = strdup(row[0]);
        }
        mysql_free_result(result);
        qsort(out->titles, out->count, sizeof(char*), CompareTitles);
    }
    mysql_close(mysql);
    return result ? 0 : -1;
}

void FloorFreeTitles(struct FloorTitles* titles)
{
    for (size_t i = 0; i < titles->count; ++i)
        free(titles->titles[i]);
    free(titles->titles);
    titles->titles = NULL;
    titles->count = 0;
}

struct FloorSave {
    MYSQL* mysql;
    MYSQL_RES* duplicates;
};

struct FloorSave* FloorBeginSave(const char* user, const char* password, const char* const values[11], int* inserted)
{
    *inserted = 0;
    MYSQL* mysql = Connect(user, password);
    if (!mysql)
        return NULL;
    struct FloorSave* save = calloc(1, sizeof *save);
    save->mysql = mysql;
    char* insert = Compose(mysql,
                           "INSERT INTO tomaret_info "
                           "(Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,"
                           "Remarks) VALUES('%s','%s','%s','%s','%s','%s','%s','%s','%s','%s','%s');",
                           values, 11);
    char* find = Compose(mysql, "SELECT Title FROM tomaret_info WHERE ISBN='%s';", &values[3], 1);
    if (find && mysql_query(mysql, find) == 0)
        save->duplicates = mysql_store_result(mysql);
    if (insert && !(save->duplicates && mysql_num_rows(save->duplicates) > 0))
        *inserted = mysql_query(mysql, insert) == 0;
    free(find);
    free(insert);
    return save;
}

void FloorEndSave(struct FloorSave* save)
{
    if (!save)
        return;
    if (save->duplicates)
        mysql_free_result(save->duplicates);
    mysql_close(save->mysql);
    free(save);
}
