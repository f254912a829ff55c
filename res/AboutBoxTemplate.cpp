// SPDX-License-Identifier: GPL-3.0-or-later

// The About box, template 100.

#include "res/TomaretResources.h"
#include "res/Version.h"
#include "res/resource.h"
#include "shell/platform/UserText.h"

#include <string_view>

namespace {

constexpr DWORD NoteStyle = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;

using enum ControlClass;

constexpr DialogItemTemplate AboutBoxItems[] = {
    {Static, -1, nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 11, 17, 20, 20, IDR_MAINFRAME},
    {Static, -1, UserText::Mark("Tomaret Version 2.0"), WS_CHILD | WS_VISIBLE | WS_GROUP | SS_NOPREFIX, 40, 10, 71, 8},
    {Static, -1, UserText::Mark("Copyright (C) the Tomaret developers"), NoteStyle, 40, 21, 167, 8},
    {Button, IDOK, UserText::Mark("OK"), WS_CHILD | WS_VISIBLE | WS_GROUP | WS_TABSTOP | BS_DEFPUSHBUTTON, 178, 76, 50, 14},
    //: A sentence over two lines: this is its first half, which the next line ends.
    {Static, -1, UserText::Mark("This an example program that shows how to"), NoteStyle, 40, 33, 165, 8},
    //: The end of the sentence that the line before begins.
    {Static, -1, UserText::Mark("write client programs for MySQL."), NoteStyle, 40, 41, 147, 8},
    {Button, -1, nullptr, WS_CHILD | WS_VISIBLE | BS_GROUPBOX, 3, 0, 228, 94},
    {Static, -1, UserText::Mark("Visit https://tomaret.example/"), NoteStyle, 40, 52, 142, 8},
    // The licence, a line of its own below the template's, which stand as they were;
    // the OK button and the box moved down to make room for it.
    {Static, -1, UserText::Mark("Free software under the GNU GPL, version 3 or later."), NoteStyle, 40, 63, 188, 8},
};
// The version line is written out whole, as the translators' tools read only whole
// texts: a new version changes it there, and in the translations.
static_assert(std::string_view(AboutBoxItems[1].text) == "Tomaret Version " TOMARET_VERSION_SHORT);

}  // namespace

const DialogTemplate AboutBoxTemplate = {
    .id = IDD_ABOUTBOX,
    .caption = UserText::Mark("About tomaret"),
    .style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT,
    .exStyle = 0,
    .x = 0, .y = 0, .cx = 235, .cy = 101,
    .menuId = 0,
    .pointSize = 8,
    .typeface = "MS Sans Serif",
    .items = AboutBoxItems,
};
