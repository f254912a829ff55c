#!/usr/bin/python3
"""Reads the main dialog's accessibility tree over AT-SPI, as a screen reader does.

    read_tree.py TOMARET

Starts the program (logged out, it needs no server) on the display and session bus
it is given, waits for its window in the accessibility tree, checks the names,
descriptions and groups a screen reader announces, and ends the program. Run it in
a session bus of its own, on an X display: dbus-run-session -- xvfb-run ...
"""

import os
import subprocess
import sys
import time

import pyatspi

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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    environment = dict(os.environ, QT_QPA_PLATFORM="xcb", QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    program = subprocess.Popen([sys.argv[1]], env=environment)
    try:
        window = find_window(program)
        faults = check(window)
        if faults:
            for node, depth in walk(window):
                print("  " * depth + describe(node))
            for fault in faults:
                print("fault:", fault)
            return 1
        print("the accessibility tree names every field and list, inside their groups")
        return 0
    finally:
        program.terminate()
        program.wait()


if __name__ == "__main__":
    sys.exit(main())
