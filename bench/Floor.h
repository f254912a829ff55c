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

/* A save in New mode up to its box: connects, escapes the eleven values (ISBN the
   fourth), looks for the ISBN, then inserts the row. The connection stays open for
   FloorEndSave, which frees the duplicate check's result and closes. Null when the
   connection failed; inserted tells whether the server took the row. */
struct FloorSave;
struct FloorSave* FloorBeginSave(const char* user, const char* password, const char* const values[11], int* inserted);
void FloorEndSave(struct FloorSave* save);

#ifdef __cplusplus
}
#endif
