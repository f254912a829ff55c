// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Identifiers of the program's resources, controls and commands.

// Templates, strings, icon and menu.
inline constexpr unsigned IDD_ABOUTBOX = 100;
inline constexpr unsigned IDS_ABOUTBOX = 101;
inline constexpr unsigned IDD_CATALOG_DIALOG = 102;
inline constexpr unsigned IDR_MAINFRAME = 128;
inline constexpr unsigned IDR_MAIN_MENU = 129;

// The system menu's About item.
inline constexpr unsigned IDM_ABOUTBOX = 0x0010;

// Controls of the main dialog.
inline constexpr int IDC_LOGIN_ID = 1000;
inline constexpr int IDC_PASSWORD = 1001;
inline constexpr int IDC_LOGIN = 1002;
inline constexpr int IDC_RECORD_LIST = 1003;
inline constexpr int IDC_TITLE = 1004;
inline constexpr int IDC_AUTHOR = 1005;
inline constexpr int IDC_PUBLISHER = 1006;
inline constexpr int IDC_ISBN = 1007;
inline constexpr int IDC_CATALOG_NO = 1008;
inline constexpr int IDC_PRICE = 1009;
inline constexpr int IDC_DATE_PURCHASED = 1010;
inline constexpr int IDC_REMARKS = 1019;
inline constexpr int IDC_SAVE = 1020;
inline constexpr int IDC_DELETE = 1021;
inline constexpr int IDC_STORE = 1022;
inline constexpr int IDC_CATEGORY = 1023;
inline constexpr int IDC_LOCATION = 1024;
inline constexpr int IDC_SEARCH_TEXT = 1026;
inline constexpr int IDC_SEARCH = 1027;
inline constexpr int IDC_CLEAR = 1028;
inline constexpr int IDC_RELOAD = 1029;
inline constexpr int IDC_LIST_NOTE = 1030;  // under the list: how much of the catalog it shows

// Menu commands.
inline constexpr unsigned ID_PROGRAM_EXIT = 32771;
inline constexpr unsigned ID_HELP_CONTENTS = 32775;
inline constexpr unsigned ID_HELP_ABOUT = 32776;
inline constexpr unsigned ID_PROGRAM_LOGOUT = 32778;
inline constexpr unsigned ID_PROGRAM_IMPORT_BOOKS = 32779;
inline constexpr unsigned ID_PROGRAM_EXPORT_BOOKS = 32780;
