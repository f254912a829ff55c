/* SPDX-License-Identifier: GPL-3.0-or-later */
#pragma once

/* The floor the benchmark measures Tomaret against: what the plain client library
   does for the same work, written as a C program would. Each call opens its own
   connection to "localhost" (the socket MYSQL_UNIX_PORT names), as Tomaret does. */

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

struct FloorTitles {
    char** titles; /* each one a copy of its own, sorted with strcasecmp */
    size_t count;
};

/* Connects, selects "MyData", sends the statement, stores the result, copies the
   first column of every row, frees the result, sorts the copies and closes.
   pattern, when not null, is escaped into the statement's one "%s". 0 on success. */
int FloorList(const char* user, const char* password, const char* statement, const char* pattern,
              struct FloorTitles* out);
void FloorFreeTitles(struct FloorTitles* titles);

/* The limit of a list, which no client can beat: connects, selects "MyData", sends
   the statement (pattern as in FloorList), receives every row with mysql_use_result
   and drops it, and closes. rows gets how many came. 0 on success. */
int FloorReceiveAll(const char* user, const char* password, const char* statement, const char* pattern,
                    size_t* rows);

/* A save in New mode up to its box: connects, escapes the eleven values (ISBN the
   fourth), looks for the ISBN, then inserts the row. The connection stays open for
   FloorEndSave, which frees the duplicate check's result and closes. Null when the
   connection failed; inserted tells whether the server took the row. */
struct FloorSave;
struct FloorSave* FloorBeginSave(const char* user, const char* password, const char* const values[11], int* inserted);
void FloorEndSave(struct FloorSave* save);

/* An import's floor: connects with LOCAL INFILE allowed, sends the statement (a
   LOAD DATA LOCAL INFILE of a CSV file, which the client library streams to the
   server) and closes. 0 on success; *rows is what the server says it loaded. */
int FloorLoadData(const char* user, const char* password, const char* statement, unsigned long long* rows);

/* An export's floor: connects, sends the statement, reads its rows one at a time
   with mysql_use_result and writes them to the file as CSV with fwrite: the eleven
   column names first, then each row, each value between quotes with its quotes
   doubled when it holds a comma, a quote, CR or LF, NULL as nothing, CR LF after
   each row. 0 on success; *rows is how many rows it wrote. */
int FloorExport(const char* user, const char* password, const char* statement, const char* path, size_t* rows);

#ifdef __cplusplus
}
#endif
