// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the fuzz targets share: how an input becomes fields, and how a broken
// promise is reported. Every target is a libFuzzer entry point, run either by
// libFuzzer or, in a build without it, once over its corpus (ReplayMain.cpp).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// An input as fields: its first byte is the separator and the rest is split at
// every occurrence of it, so that a field may hold any byte but that one. Corpus
// files stay readable this way: "|Dune|Frank Herbert|Chilton|...".
std::vector<std::string> SplitFields(const uint8_t* data, size_t size);

// The field at index, or the empty text past the last one.
std::string FieldAt(const std::vector<std::string>& fields, size_t index);

// Bytes as hexadecimal digits, as the server's HEX() writes them.
std::string Hex(std::string_view bytes);

// Stops the run when a promise is broken: says what was expected and what came,
// bytes outside printable ASCII as \xNN, and aborts, so that libFuzzer keeps the
// input that did it.
void Expect(bool kept, std::string_view promise, std::string_view expected = {}, std::string_view actual = {});
