// SPDX-License-Identifier: GPL-3.0-or-later

// The user's texts: the translations in force, English where there are none, and
// the filling in of counts and inserts.

#include "shell/platform/UserText.h"

#include <climits>

namespace {

UserText::Translator g_translator = nullptr;

bool Look(const char* source, const char* disambiguation, int count, std::string& translation)
{
    return g_translator && g_translator(source, disambiguation, count, translation);
}

// Every "%n" of the text becomes the count.
std::string WithCount(std::string text, std::uint64_t count)
{
    const std::string number = std::to_string(count);
    for (std::size_t at = text.find("%n"); at != std::string::npos; at = text.find("%n", at + number.size()))
        text.replace(at, 2, number);
    return text;
}

}  // namespace

namespace UserText {

std::string Tr(const char* english)
{
    return Translated(english);
}

std::string Translated(const char* english)
{
    if (!english)
        return {};
    std::string translation;
    return Look(english, nullptr, -1, translation) ? translation : std::string(english);
}

std::string Plural(const char* many, const char* one, std::uint64_t count)
{
    // A language's rule for its forms needs only to tell small counts apart.
    const int chooseBy = count > INT_MAX ? INT_MAX : static_cast<int>(count);
    std::string translation;
    if (!Look(many, one, chooseBy, translation))
        translation = count == 1 ? one : many;
    return WithCount(std::move(translation), count);
}

std::string Format(std::string_view pattern, std::initializer_list<std::string_view> inserts)
{
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char next = i + 1 < pattern.size() ? pattern[i + 1] : '\0';
        const std::size_t place = next >= '1' && next <= '9' ? std::size_t(next - '1') : inserts.size();
        if (pattern[i] == '%' && place < inserts.size()) {
            text += inserts.begin()[place];
            ++i;
        } else {
            text += pattern[i];
        }
    }
    return text;
}

void UseTranslator(Translator translator)
{
    g_translator = translator;
}

}  // namespace UserText
