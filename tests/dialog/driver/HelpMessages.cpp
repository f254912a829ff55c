// SPDX-License-Identifier: GPL-3.0-or-later
#include "HelpMessages.h"

#include <fstream>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// One row of the help's messages page, ready for comparison: the message cell as a pattern that
// must match a shown text from end to end, and the caption as plain text compared exactly.
struct ListedMessage {
    std::regex text;
    std::string caption;
};

// Leading white space is never added and a trailing space is popped at the end, so " a\r\n b "
// becomes "a b".
std::string CollapsedSpace(const std::string& text)
{
    std::string collapsed;
    for (char c : text) {
        const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
        if (!space)
            collapsed += c;
        else if (!collapsed.empty() && collapsed.back() != ' ')
            collapsed += ' ';
    }
    if (!collapsed.empty() && collapsed.back() == ' ')
        collapsed.pop_back();
    return collapsed;
}

// A cell's text as the reader sees it: tags dropped, entities decoded.
std::string PlainText(const std::string& html)
{
    std::string text = std::regex_replace(html, std::regex("<[^>]*>"), "");
    // Decoding comes after the tags are dropped, so a decoded "<" is not taken for markup. "&amp;"
    // goes last: "&amp;lt;" must end as "&lt;", not "<".
    for (auto [entity, character] : {std::pair{"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"},
                                     {"&nbsp;", " "}, {"&amp;", "&"}}) {
        text = std::regex_replace(text, std::regex(entity), character);
    }
    return CollapsedSpace(text);
}

std::string RegexQuoted(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"([.^$|()\[\]{}*+?\\])"), R"(\$&)");
}

std::vector<ListedMessage> ReadMessagesPage()
{
    std::ifstream in(TOMARET_MESSAGES_PAGE, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " TOMARET_MESSAGES_PAGE);
    std::ostringstream page;
    page << in.rdbuf();
    const std::string html = page.str();

    std::vector<ListedMessage> listed;
    // The lazy groups stop at the first closing tag, and [\s\S] lets a cell span lines, which "."
    // would not.
    const std::regex row(R"(<td class="message">([\s\S]*?)</td>\s*<td>([\s\S]*?)</td>)");
    const std::regex placeholder(R"(<i>[\s\S]*?</i>)");
    for (std::sregex_iterator match(html.begin(), html.end(), row), end; match != end; ++match) {
        // The italic placeholders become "any words"; the rest is matched literally.
        const std::string cell = (*match)[1];
        std::string pattern;
        // -1 yields the text between placeholders, 0 the placeholders themselves, in page order.
        std::sregex_token_iterator piece(cell.begin(), cell.end(), placeholder, {-1, 0});
        for (std::sregex_token_iterator last; piece != last; ++piece) {
            const std::string part = *piece;
            // PlainText trims each piece, so ".+" also covers the spaces around a placeholder:
            // "Column <i>name</i> is empty." gives "Column.+is empty\.".
            pattern += std::regex_match(part, placeholder) ? std::string(".+") : RegexQuoted(PlainText(part));
        }
        listed.push_back({std::regex(pattern), PlainText((*match)[2])});
    }
    return listed;
}

}  // namespace

bool HelpListsMessage(const std::string& text, const std::string& caption)
{
    // The page is read and compiled once, on the first call; if that throws, the next call tries
    // again.
    static const std::vector<ListedMessage> listed = ReadMessagesPage();
    const std::string shown = CollapsedSpace(text);
    for (const ListedMessage& message : listed) {
        if (message.caption == caption && std::regex_match(shown, message.text))
            return true;
    }
    return false;
}
