// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The statements that the catalog operations send, each a fixed text with a "?" for
// each value, filled in order: with the value as a hexadecimal literal
// (StatementText.h), or by binding it with its length in bytes (PreparedStatement.h),
// so that no value is ever read as SQL. The book columns they name are those of
// BookColumns.h.

#include <string_view>

inline constexpr const char* ListTitles = "SELECT Title FROM tomaret_info LIMIT 50";
inline constexpr unsigned long long ListedTitlesLimit = 50;
static_assert(std::string_view(ListTitles).ends_with(" LIMIT 50"), "the list's limit is its statement's");
// How many books the catalog holds, counted no further than one past the limit: the
// server then reads at most that many entries of an index, however large the catalog
// grows, where a whole COUNT(*) reads every one (some 190 ms for a million books).
// It goes to the server with ListTitles, costing no wait of its own, and is read
// only when the titles filled the list.
inline constexpr unsigned long long CountedTitlesLimit = 1000;
inline constexpr const char* CountTitles = "SELECT COUNT(*) FROM (SELECT 1 FROM tomaret_info LIMIT 1001) AS counted";
static_assert(std::string_view(CountTitles).find("LIMIT 1001)") != std::string_view::npos,
              "the count reads one past its limit");
// LIKE is told its escape character, since the default one (a backslash) depends on
// the session's mode; a typed backslash then stands for itself.
inline constexpr char SearchEscape = '!';
inline constexpr const char* SearchTitles = "SELECT Title FROM tomaret_info WHERE Title LIKE CONCAT(?, '%') ESCAPE '!'";
static_assert(std::string_view(SearchTitles).ends_with("ESCAPE '!'") && SearchEscape == '!',
              "the search doubles the escape character that its statement names");
// Every book, for an export.
inline constexpr const char* ListBooks = "SELECT * FROM tomaret_info ORDER BY Title";
inline constexpr const char* FetchRecord = "SELECT * FROM tomaret_info WHERE Title=?";
inline constexpr const char* FindIsbn = "SELECT Title FROM tomaret_info WHERE ISBN=?";
// After a save whose answer was lost: the rows that may hold the new book.
inline constexpr const char* FetchRecordByIsbn = "SELECT * FROM tomaret_info WHERE ISBN=?";
inline constexpr const char* InsertRecord =
    "INSERT INTO tomaret_info "
    "(Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,StoreID,CategoryID,LocationID,Remarks) "
    "VALUES(?,?,?,?,?,?,?,?,?,?,?)";
inline constexpr const char* UpdateRecord =
    "UPDATE tomaret_info SET Author=?, Publisher=?, ISBN=?, CatalogNo=?, Price=?, "
    "DatePurchased=?, StoreID=?, CategoryID=?, LocationID=?, Remarks=? WHERE Title=?";
inline constexpr const char* DeleteRecord = "DELETE FROM tomaret_info WHERE Title=?";
