#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the main dialog's accessibility tree over AT-SPI, as a screen reader does.

    read_tree.py TOMARET [FILL_CATALOG]

Starts the program on the display and session bus it is given, waits for its
window in the accessibility tree, checks the names, descriptions and groups a
screen reader announces, and ends the program. Run it in a session bus of its own,
on an X display: dbus-run-session -- xvfb-run ...

Logged out, the program needs no server. With FILL_CATALOG, a program that puts a
catalog of more books than the list takes on the test server and prints the
account to log in with, the test then goes on as a screen reader's user does: it
logs in through the tree, reads the note under the list, and opens the selected
title with the keyboard alone.
"""

import os
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

TIME_LIMIT_S = 20

BOOK_FIELDS = ["Title", "Author(s)", "Publisher", "ISBN", "Catalog No.", "Price", "Date Purchased",
               "Store", "Category", "Location", "Remarks"]
TEXT_ROLES = {pyatspi.ROLE_TEXT, pyatspi.ROLE_PASSWORD_TEXT, pyatspi.ROLE_ENTRY}
LIST_ROLES = {pyatspi.ROLE_LIST, pyatspi.ROLE_LIST_BOX, pyatspi.ROLE_TABLE, pyatspi.ROLE_TREE}
GROUP_ROLES = {pyatspi.ROLE_PANEL, pyatspi.ROLE_GROUPING}


def children(node):
    return [child for child in node if child is not None]


def find_window(program):
    deadline = time.monotonic() + TIME_LIMIT_S
    while time.monotonic() < deadline:
        if program.poll() is not None:
            sys.exit(f"the program ended early, with status {program.returncode}")
        for app in children(pyatspi.Registry.getDesktop(0)):
            for window in children(app):
                if window.name == "Tomaret":
                    return window
        time.sleep(0.2)
    sys.exit(f"no window \"Tomaret\" in the accessibility tree after {TIME_LIMIT_S} s")


def walk(node, depth=0):
    yield node, depth
    for child in children(node):
        yield from walk(child, depth + 1)


def describe(node):
    return f"{node.getRoleName()} \"{node.name}\"" + (f" ({node.description})" if node.description else "")


def check(window):
    faults = []
    nodes = [node for node, _ in walk(window)]

    def one(roles, name):
        found = [n for n in nodes if n.getRole() in roles and n.name == name]
        if len(found) != 1:
            faults.append(f"expected one {sorted(r.value_nick for r in roles)} named \"{name}\", found {len(found)}")
            return None
        return found[0]

    # The list is named after its group, which holds it.
    records = one(GROUP_ROLES, "List of Records")
    record_list = one(LIST_ROLES, "List of Records")
    if records and record_list and record_list.parent != records:
        faults.append("the list is not inside the group \"List of Records\"")

    # Each book field is named after its label and lies inside "Book Details".
    details = one(GROUP_ROLES, "Book Details")
    for field in BOOK_FIELDS:
        node = one(TEXT_ROLES, field)
        if node and details and node.parent != details:
            faults.append(f"\"{field}\" is not inside the group \"Book Details\"")

    # The date's format is its description; the search text says what it searches.
    date = one(TEXT_ROLES, "Date Purchased")
    if date and date.description != "Format is YYYY-MM-DD":
        faults.append(f"the date's description is \"{date.description}\"")
    one(TEXT_ROLES, "Search titles beginning with")
    one(TEXT_ROLES, "Login ID")
    one(TEXT_ROLES, "Password")

    # No field or list goes unnamed.
    for node in nodes:
        if node.getRole() in TEXT_ROLES | LIST_ROLES and not node.name:
            faults.append(f"a {node.getRoleName()} has no name")
    return faults


# What FILL_CATALOG puts on the server: more books than the 50 the list takes.
CATALOG_BOOKS = 60
CUT_LIST_NOTE = f"First 50 of {CATALOG_BOOKS} titles: search to find the others"
KEY_TAB = 0xFF09
KEY_DOWN = 0xFF54
KEY_RETURN = 0xFF0D


def wait_for(condition):
    """What the condition gives once it holds, or None after the time limit. A node
    that goes meanwhile (the program ending) counts as the condition not holding."""
    deadline = time.monotonic() + TIME_LIMIT_S
    while time.monotonic() < deadline:
        try:
            found = condition()
        except (GLib.GError, NotImplementedError):  # pyatspi gives either for a node gone
            found = None
        if found:
            return found
        time.sleep(0.1)
    return None


def named(window, roles, name):
    found = [n for n, _ in walk(window) if n.getRole() in roles and n.name == name]
    return found[0] if len(found) == 1 else None


def selected_entry(record_list):
    for entry in children(record_list):
        if entry.getState().contains(pyatspi.STATE_SELECTED):
            return entry.name
    return None


def log_in_and_open(program, window, login_id, password):
    """Logs in as a screen reader's user does, through the tree, and opens a title
    with the keyboard. Gives the faults found."""
    faults = []
    named(window, TEXT_ROLES, "Login ID").queryEditableText().setTextContents(login_id)
    named(window, TEXT_ROLES, "Password").queryEditableText().setTextContents(password)
    named(window, {pyatspi.ROLE_PUSH_BUTTON}, "Login").queryAction().doAction(0)

    # The note under the list: a label in the list's group, and the list's description,
    # which a screen reader says as the focus enters the list.
    records = named(window, GROUP_ROLES, "List of Records")
    record_list = named(window, LIST_ROLES, "List of Records")
    note = wait_for(lambda: named(window, {pyatspi.ROLE_LABEL}, CUT_LIST_NOTE))
    if not note:
        return [f"no label \"{CUT_LIST_NOTE}\" after logging in"]
    if note.parent != records:
        faults.append("the note is not inside the group \"List of Records\"")
    if record_list.description != CUT_LIST_NOTE:
        faults.append(f"the list's description is \"{record_list.description}\"")

    # After log-in the focus is in the search text, and Tab takes it to the list; there
    # Down selects a title and Enter opens it: the Title field shows it.
    pyatspi.Registry.generateKeyboardEvent(KEY_TAB, None, pyatspi.KEY_SYM)
    if not wait_for(lambda: record_list.getState().contains(pyatspi.STATE_FOCUSED)):
        return faults + ["Tab from the search text does not reach the list"]
    pyatspi.Registry.generateKeyboardEvent(KEY_DOWN, None, pyatspi.KEY_SYM)
    title = wait_for(lambda: selected_entry(record_list))
    if not title:
        return faults + ["Down in the list selects no title"]
    title_field = named(window, TEXT_ROLES, "Title")
    pyatspi.Registry.generateKeyboardEvent(KEY_RETURN, None, pyatspi.KEY_SYM)
    opened = wait_for(lambda: program.poll() is not None or title_field.queryText().getText(0, -1) == title)
    if program.poll() is not None:
        faults.append(f"Enter on \"{title}\" ended the program")
    elif not opened:
        faults.append(f"Enter on \"{title}\" does not open it: Title holds "
                      f"\"{title_field.queryText().getText(0, -1)}\"")
    return faults


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    account = None
    if len(sys.argv) == 3:
        filled = subprocess.run([sys.argv[2], str(CATALOG_BOOKS)], capture_output=True, text=True, check=True)
        account = filled.stdout.splitlines()
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        window = find_window(program)
        faults = check(window)
        if not faults and account:
            faults = log_in_and_open(program, window, *account)
        if faults:
            if program.poll() is None:
                for node, depth in walk(window):
                    print("  " * depth + describe(node))
            for fault in faults:
                print("fault:", fault)
            return 1
        print("the accessibility tree names every field and list, inside their groups")
        if account:
            print("logged in through it, the note under the list was read and Enter opened a title")
        return 0
    finally:
        program.terminate()
        program.wait()


if __name__ == "__main__":
    sys.exit(main())
