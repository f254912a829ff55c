// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Values that would end a literal early, turn a comparison into one that every row
// passes, or be cut or rewritten, if they reached the server as part of a
// statement's text: the corpus the catalog's statements are tested with.

#include <string>
#include <vector>

// Texts that every single-line field of the form takes as typed.
inline const std::vector<std::string> TypedPayloads = {
    "O'Brien's \"Guide\"",
    "C:\\Books\\new\\",
    "x' OR 1=1 -- ",
    "' WHERE 1=1 -- ",
    "\\' OR 1=1 -- ",
    "\" OR \"\"=\"",
    "\\\"; DROP TABLE tomaret_info; -- ",
    "100%_sure",
    "50!% off",
    "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x93\x9A",
    "\\",
    "'",
};

// Bytes a value may hold besides: NUL bytes, lone line breaks, control characters.
inline const std::vector<std::string> BytePayloads = {
    std::string("nul\0inside", 10),
    std::string("\0", 1),
    "line\r\nbreak\rcr\nlf",
    "ctrl-z \x1A end",
};
