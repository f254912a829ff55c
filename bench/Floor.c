/* SPDX-License-Identifier: GPL-3.0-or-later */
/* The floor: the plain client library's own loop, as a C program writes it. */

#include "Floor.h"

#include <mysql.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>

static MYSQL* ConnectWith(const char* user, const char* password, int localInfile)
{
    MYSQL* mysql = mysql_init(NULL);
    if (!mysql)
        return NULL;
    /* Options count only when set before the connection is made. The character set also guides the
       escaping in Compose, and FloorModel reads the titles as UTF-8. */
    mysql_options(mysql, MYSQL_SET_CHARSET_NAME, "utf8mb4");
    /* The client has to allow local files before LOAD DATA LOCAL can send one; only FloorLoadData
       asks for it. */
    if (localInfile) {
        unsigned int allowed = 1;
        mysql_options(mysql, MYSQL_OPT_LOCAL_INFILE, &allowed);
    }
    if (!mysql_real_connect(mysql, "localhost", user, password, NULL, 3306, NULL, 0) ||
        mysql_select_db(mysql, "MyData") != 0) {
        /* A handle from mysql_init has to be closed even when the connection failed, or its memory
           is lost. */
        mysql_close(mysql);
        return NULL;
    }
    return mysql;
}

static MYSQL* Connect(const char* user, const char* password)
{
    return ConnectWith(user, password, 0);
}

/* The statement with each "%s" replaced by the next value, escaped. */
static char* Compose(MYSQL* mysql, const char* statement, const char* const* values, size_t count)
{
    /* Escaping can at most double a value, so twice its length is always enough. For ISBN='%s' and
       the value a'b that is 9 + 1 + 6 = 16 bytes, of which the result, with its terminator, takes
       12. */
    size_t size = strlen(statement) + 1;
    for (size_t i = 0; i < count; ++i)
        size += 2 * strlen(values[i]);
    char* text = malloc(size);
    if (!text)
        return NULL;
    char* out = text;
    size_t next = 0;
    for (const char* c = statement; *c; ++c) {
        /* Only "%s" is a mark, so a lone "%" of a LIKE pattern is copied as it stands, as is a
           "%s" left over once the values run out. The loop walks the statement and not the output,
           so a "%s" inside a value is not replaced. */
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

/* The array holds pointers, so qsort passes pointers to pointers. Case is ignored in the order. */
static int CompareTitles(const void* a, const void* b)
{
    return strcasecmp(*(char* const*)a, *(char* const*)b);
}

/* Sends the statement, its "%s" replaced by the pattern when there is one, and
   gives its rows: stored, or streamed when `streamed`. */
static MYSQL_RES* RunList(MYSQL* mysql, const char* statement, const char* pattern, int streamed)
{
    /* A count of 0 keeps Compose from measuring a null pattern. */
    char* query = Compose(mysql, statement, &pattern, pattern ? 1 : 0);
    MYSQL_RES* result = NULL;
    if (query && mysql_query(mysql, query) == 0)
        result = streamed ? mysql_use_result(mysql) : mysql_store_result(mysql);
    free(query);
    return result;
}

/* On success the caller owns the array and its strings and gives them back with FloorFreeTitles.
   When connecting or the query fails, `out` is left empty and -1 is returned. */
int FloorList(const char* user, const char* password, const char* statement, const char* pattern,
              struct FloorTitles* out)
{
    out->titles = NULL;
    out->count = 0;
    MYSQL* mysql = Connect(user, password);
    if (!mysql)
        return -1;
    MYSQL_RES* result = RunList(mysql, statement, pattern, 0);
    if (result) {
        /* The extra byte keeps the size above zero when there are no rows, since malloc(0) may
           return NULL. */
        out->titles = malloc(sizeof(char*) * (size_t)mysql_num_rows(result) + 1);
        MYSQL_ROW row;
        while (out->titles && (row = mysql_fetch_row(result)) != NULL) {
            /* A row's text belongs to the result and goes with it below, so each title is copied.
               NULL titles are skipped, so the count can be lower than the number of rows. */
            if (row[0])
                out->titles[out->count++] = strdup(row[0]);
        }
        mysql_free_result(result);
        qsort(out->titles, out->count, sizeof(char*), CompareTitles);
    }
    mysql_close(mysql);
    return result ? 0 : -1;
}

int FloorReceiveAll(const char* user, const char* password, const char* statement, const char* pattern,
                    size_t* rows)
{
    *rows = 0;
    MYSQL* mysql = Connect(user, password);
    if (!mysql)
        return -1;
    MYSQL_RES* result = RunList(mysql, statement, pattern, 1);
    int failed = result == NULL;
    if (result) {
        while (mysql_fetch_row(result))
            ++*rows;
        /* A streamed fetch returns NULL both at the end and when the connection breaks; only the
           error number tells them apart, and it has to be read before the connection is closed. */
        failed = mysql_errno(mysql) != 0;
        mysql_free_result(result);
    }
    mysql_close(mysql);
    return failed ? -1 : 0;
}

void FloorFreeTitles(struct FloorTitles* titles)
{
    for (size_t i = 0; i < titles->count; ++i)
        free(titles->titles[i]);
    free(titles->titles);
    /* Leaves an empty list behind, so freeing it again does nothing. */
    titles->titles = NULL;
    titles->count = 0;
}

/* What FloorBeginSave leaves open, the connection and the result of the duplicate check, until
   FloorEndSave releases both. */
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
    /* The values follow the order of the columns in the INSERT, so index 3 is the ISBN. */
    char* find = Compose(mysql, "SELECT Title FROM tomaret_info WHERE ISBN='%s';", &values[3], 1);
    if (find && mysql_query(mysql, find) == 0)
        save->duplicates = mysql_store_result(mysql);
    /* A row found with the same ISBN holds the insert back, and `inserted` stays 0. */
    if (insert && !(save->duplicates && mysql_num_rows(save->duplicates) > 0))
        *inserted = mysql_query(mysql, insert) == 0;
    free(find);
    free(insert);
    return save;
}

void FloorEndSave(struct FloorSave* save)
{
    /* Accepts the NULL that FloorBeginSave returns when it cannot connect. */
    if (!save)
        return;
    if (save->duplicates)
        mysql_free_result(save->duplicates);
    mysql_close(save->mysql);
    free(save);
}

int FloorLoadData(const char* user, const char* password, const char* statement, unsigned long long* rows)
{
    *rows = 0;
    MYSQL* mysql = ConnectWith(user, password, 1);
    if (!mysql)
        return -1;
    const int failed = mysql_query(mysql, statement);
    if (!failed)
        *rows = mysql_affected_rows(mysql);
    mysql_close(mysql);
    return failed ? -1 : 0;
}

/* FloorExport writes the columns in the order its statement selects them, so that order has to
   match this header. */
static const char* const ColumnNames =
    "Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,Remarks\r\n";

static void WriteValue(FILE* file, const char* value, unsigned long length)
{
    int quoted = 0;
    /* Stops at the first character that calls for quotes: a comma, a quote or a line break. */
    for (unsigned long i = 0; i < length && !quoted; ++i)
        quoted = value[i] == ',' || value[i] == '"' || value[i] == '\r' || value[i] == '\n';
    if (!quoted) {
        fwrite(value, 1, length, file);
        return;
    }
    fputc('"', file);
    unsigned long start = 0;
    for (unsigned long i = 0; i < length; ++i) {
        /* Each run ends with the quote, and the next starts on that same quote, so it is written
           twice: a"b goes out as a" and then "b, which gives "a""b" with the outer quotes. */
        if (value[i] == '"') {
            fwrite(value + start, 1, i + 1 - start, file); /* the quote, and then its double */
            start = i;
        }
    }
    fwrite(value + start, 1, length - start, file);
    fputc('"', file);
}

int FloorExport(const char* user, const char* password, const char* statement, const char* path, size_t* rows)
{
    *rows = 0;
    MYSQL* mysql = Connect(user, password);
    if (!mysql)
        return -1;
    /* Rows are streamed, so memory does not grow with the size of the table. */
    MYSQL_RES* result = mysql_query(mysql, statement) == 0 ? mysql_use_result(mysql) : NULL;
    FILE* file = result ? fopen(path, "wb") : NULL;
    int failed = file == NULL;
    if (file) {
        fputs(ColumnNames, file);
        const unsigned int columns = mysql_num_fields(result);
        MYSQL_ROW row;
        while ((row = mysql_fetch_row(result)) != NULL) {
            const unsigned long* lengths = mysql_fetch_lengths(result);
            for (unsigned int i = 0; i < columns; ++i) {
                if (i > 0)
                    fputc(',', file);
                /* A NULL leaves its field empty, just as an empty string does. */
                if (row[i])
                    WriteValue(file, row[i], lengths[i]);
            }
            fwrite("\r\n", 1, 2, file);
            ++*rows;
        }
        failed = mysql_errno(mysql) != 0;
        /* Closing writes out what is still buffered, so its failure counts too. It stands first in
           the test, so the file is closed even after a failed fetch. */
        failed = fclose(file) != 0 || failed;
    }
    if (result)
        mysql_free_result(result);
    mysql_close(mysql);
    return failed ? -1 : 0;
}
