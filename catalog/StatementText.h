// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A statement's text with its values in it, so that it travels whole, in one round
// trip, and can go ahead of the answers it waits for (CatalogConnection.h). Each "?"
// of the statement becomes its value as a hexadecimal literal of the form's
// character set, _utf8mb4 X'4F27427269656E' for O'Brien: the server reads its bytes
// from the hexadecimal digits, so no value can end a literal or be read as SQL,
// whatever the session's sql_mode (NO_BACKSLASH_ESCAPES, ANSI_QUOTES) or character
// set, which init_connect may change after the client library has looked. The value
// has the character set that a bound one has once the session is set, utf8mb4, and
// so it compares, and converts into a column, as a bound value does.
//
// Where a value cannot travel so, the statement is prepared and the values bound to
// it instead (PreparedStatement.h): bytes that are not UTF-8 (the server refuses such
// a literal, and takes them bound, into a binary column say), and values too long to
// be worth doubling.

#include "shell/platform/CString.h"

#include <initializer_list>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// The text, or nothing when a value must be bound. The statement's only "?"s are
// those of its values; a statement without any is its own text.
std::optional<std::string> StatementText(std::string_view statement, std::span<const std::string_view> values);
std::optional<std::string> StatementText(std::string_view statement,
                                         std::initializer_list<const CString*> values = {});

// Whether the bytes are UTF-8 as the server reads a utf8mb4 literal, a NUL included:
// every character in its shortest form, none a surrogate or past U+10FFFF.
bool IsUtf8(std::string_view bytes);
