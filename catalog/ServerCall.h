// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How the connection's calls run: without blocking. Each one starts, and whenever
// it has to wait for the server the window layer waits for the socket, keeping the
// dialog painted and holding input back, until the call can go on. The handlers
// still run their steps in order, each call finished before the next begins.

#include "shell/platform/Waiting.h"

#include <mysql.h>

#include <string_view>

inline UINT WaitEvents(int status)
{
    return ((status & MYSQL_WAIT_READ) ? WAIT_READ : 0) | ((status & MYSQL_WAIT_WRITE) ? WAIT_WRITE : 0) |
           ((status & MYSQL_WAIT_EXCEPT) ? WAIT_EXCEPT : 0);
}

inline int ReadyStatus(UINT ready)
{
    if (ready == 0)
        return MYSQL_WAIT_TIMEOUT;
    return ((ready & WAIT_READ) ? MYSQL_WAIT_READ : 0) | ((ready & WAIT_WRITE) ? MYSQL_WAIT_WRITE : 0) |
           ((ready & WAIT_EXCEPT) ? MYSQL_WAIT_EXCEPT : 0);
}

// Carries one call to its end: `start` begins it, `resume` goes on with what the
// socket is ready for; both give the events still waited for, 0 when done. A wait
// with a time limit (the connection's timeouts) ends the call with its timeout.
template <class Start, class Resume>
void Complete(MYSQL* mysql, Start start, Resume resume)
{
    for (int status = start(); status != 0;) {
        const int timeout = (status & MYSQL_WAIT_TIMEOUT) ? static_cast<int>(mysql_get_timeout_value_ms(mysql)) : -1;
        status = resume(ReadyStatus(WaitForSocket(mysql_get_socket(mysql), WaitEvents(status), timeout)));
    }
}

// Sends a statement given as its whole text on `mysql` and reads its answer; true
// when the server accepted it. Rows it gives wait to be stored (StoredResult) or
// streamed (StreamedResult). The log-in's statements and the connection's own go
// this way.
inline bool RunStatement(MYSQL* mysql, std::string_view statement)
{
    int result = 1;
    Complete(mysql, [&] { return mysql_real_query_start(&result, mysql, statement.data(), statement.size()); },
             [&](int ready) { return mysql_real_query_cont(&result, mysql, ready); });
    return result == 0;
}

// The two halves of RunStatement, for a statement whose answer is read later: the
// server answers the statements it is sent in the order they came, so several may
// go before the first answer is read. False when the statement could not be sent,
// or the server refused it.
inline bool SendStatement(MYSQL* mysql, std::string_view statement)
{
    int result = 1;
    Complete(mysql, [&] { return mysql_send_query_start(&result, mysql, statement.data(), statement.size()); },
             [&](int ready) { return mysql_send_query_cont(&result, mysql, ready); });
    return result == 0;
}

inline bool ReadAnswer(MYSQL* mysql)
{
    my_bool failed = 1;
    Complete(mysql, [&] { return mysql_read_query_result_start(&failed, mysql); },
             [&](int ready) { return mysql_read_query_result_cont(&failed, mysql, ready); });
    return failed == 0;
}
