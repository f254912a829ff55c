#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Writes db/sample-catalog.sql: a few hundred made-up books for the demo.

The output is the same on every run (a fixed seed), so the committed file only
changes when this script does. Every value passes the client's save checks, so
any sample book can be opened, changed and saved as it is: titles, authors and
publishers of at most 80 bytes, store, category and location of at most 40,
remarks of at most 1024, prices of digits and a point, dates as YYYY-MM-DD.

    python3 db/make-sample-catalog.py > db/sample-catalog.sql
"""

import random
import sys

BOOK_COUNT = 300
ROWS_PER_INSERT = 50

FIRST_NAMES = [
    "Alice", "Ben", "Clara", "Daniel", "Eleanor", "Felix", "Grace", "Henry",
    "Iris", "James", "Katherine", "Leo", "Margaret", "Nathan", "Olivia", "Peter",
    "Rose", "Samuel", "Thea", "Victor", "Winifred", "Arthur", "Beatrice", "Colin",
    "José", "Zoë", "Łukasz", "François", "Björn", "Siobhán", "Chloé", "Ngozi",
]
LAST_NAMES = [
    "Ashworth", "Brennan", "Calloway", "Delacroix", "Ellison", "Fairbanks",
    "Granger", "Hollis", "Ingram", "Jessop", "Kendrick", "Lowell", "Marchetti",
    "Norwood", "Oakley", "Pemberton", "Quinlan", "Radcliffe", "Sinclair",
    "Thornbury", "Underwood", "Vance", "Whitlock", "Yardley",
    "O'Brien", "O'Connor", "D'Arcy", "Ramírez", "Müller", "Nowak", "Åkesson",
    "Dubois",
]
PUBLISHERS = [
    "Harbor Lane Press", "Blue Heron Books", "Northwind Publishing",
    "Quill & Ink", "Red Kite Editions", "Stonebridge House", "Lantern Street Books",
    "Meridian Academic", "Copperleaf Press", "Old Mill Publishers",
    "Foxglove & Finch", "Tidewater Books", "Éditions du Pont", "Grünwald Verlag",
]
ADJECTIVES = [
    "Silent", "Hidden", "Last", "Crimson", "Forgotten", "Winter", "Golden",
    "Broken", "Distant", "Quiet", "Wandering", "Burning", "Paper", "Glass",
    "Northern", "Secret", "Salt", "Iron", "Velvet", "Hollow",
]
NOUNS = [
    "Orchard", "Lighthouse", "River", "Garden", "Harbour", "Cartographer",
    "Clockmaker", "Library", "Meadow", "Station", "Archive", "Observatory",
    "Mountain", "Island", "Bridge", "Letter", "Compass", "Kingdom", "Tide",
    "Voyage",
]
SUBJECTS = [
    "Bookbinding", "Beekeeping", "Sourdough", "Watercolour", "Astronomy",
    "Bird Watching", "Woodworking", "Chess Openings", "Urban Gardening",
    "Sailing", "Pottery", "Knitting", "Photography", "Calligraphy",
    "Mushroom Foraging", "Clock Repair", "Cheese Making", "Rock Climbing",
]
TOPICS = [
    "Databases", "Compilers", "Networks", "Algorithms", "Operating Systems",
    "Cryptography", "Linear Algebra", "Statistics", "Thermodynamics",
    "Organic Chemistry", "Microeconomics", "Cell Biology", "Geology",
    "Music Theory", "Typography", "Ethics",
]
PLACES = [
    "Avalon", "the North Sea", "Lisbon", "the Steppe", "Kyoto", "the Andes",
    "Marrakesh", "the Fens", "Patagonia", "Zürich", "São Paulo", "the Hebrides",
]
CATEGORIES = [
    "Fiction", "Mystery", "History", "Science", "Computing", "Hobbies",
    "Travel", "Cookery", "Children", "Reference", "Poetry", "Biography",
]
STORES = [
    "Main Street Books", "Campus Bookshop", "Harbour Antiquarian",
    "Online Order", "Station Kiosk", "Library Sale",
]
REMARKS = [
    "Good condition.", "Signed by the author.", "Dust jacket slightly torn.",
    "Gift from a friend.", "Second printing.", "Lent to Anna in March.",
    "Pencil notes in the margins.", "Bought at the spring fair.",
    "Paperback; spine creased.", "First edition, kept in a slipcase.",
    "Needs a new cover.", "Read twice; recommended.",
]
# Notes that span lines keep the CR LF breaks that the client's Remarks field uses.
MULTI_LINE_REMARKS = [
    "Chapter 3 missing a page.\r\nAsk the shop for a replacement.",
    "Reading group pick.\r\nMeeting: first Tuesday.\r\nBring questions.",
    "Water damage on the back cover.\r\nText is fine.",
    "Part of a set of three.\r\nVolumes 2 and 3 still to buy.",
]
# A few titles written out, for apostrophes and letters beyond ASCII.
FIXED_TITLES = [
    "The Baker's Daughter", "O'Brien's Field Guide to Moths", "Don't Look Back",
    "A Cartographer's Notebook", "Café Stories", "Über den Fluss",
    "Nights in São Paulo", "Crème Brûlée and Other Desserts",
    "The Ship's Cat", "Smørrebrød for Beginners",
]


def plural(noun):
    if noun.endswith("s"):
        return noun + "es"
    if noun.endswith("y"):
        return noun[:-1] + "ies"
    return noun + "s"


def ordinal(number):
    """2nd, 3rd, 4th and on, for the single digits the titles use."""
    suffix = {1: "st", 2: "nd", 3: "rd"}.get(number, "th")
    return f"{number}{suffix}"


def title_candidates(rng):
    """An endless supply of plausible titles, some shapes more common than others."""
    while True:
        shape = rng.randrange(8)
        if shape < 3:
            yield f"The {rng.choice(ADJECTIVES)} {rng.choice(NOUNS)}"
        elif shape == 3:
            yield f"{plural(rng.choice(NOUNS))} of {rng.choice(PLACES)}"
        elif shape == 4:
            yield f"A Beginner's Guide to {rng.choice(SUBJECTS)}"
        elif shape == 5:
            yield f"{rng.choice(SUBJECTS)}: A Practical Handbook"
        elif shape == 6:
            yield f"Introduction to {rng.choice(TOPICS)}, {ordinal(rng.randint(2, 9))} Edition"
        else:
            yield f"Letters from {rng.choice(PLACES)}"


def isbn13(serial):
    """A valid-looking ISBN-13: prefix 978, then the serial, then the check digit."""
    digits = f"978{serial:09d}"
    total = sum(int(d) * (1 if i % 2 == 0 else 3) for i, d in enumerate(digits))
    check = (10 - total % 10) % 10
    return f"{digits[:3]}-{digits[3]}-{digits[4:8]}-{digits[8:12]}-{check}"


def sql_string(value):
    escaped = (value.replace("\\", "\\\\").replace("'", "\\'")
               .replace("\r", "\\r").replace("\n", "\\n"))
    return f"'{escaped}'"


def make_books(rng):
    titles = []
    seen = set()  # the table compares titles without regard to case

    def add(title):
        if title.casefold() not in seen and len(title.encode()) <= 80:
            seen.add(title.casefold())
            titles.append(title)

    for title in FIXED_TITLES:
        add(title)
    for title in title_candidates(rng):
        if len(titles) == BOOK_COUNT:
            break
        if title.casefold() in seen:
            # A repeated shape becomes a second volume rather than a duplicate.
            title = f"{title}, Volume {rng.randint(2, 4)}"
        add(title)

    serials = rng.sample(range(10**8, 10**9), len(titles))
    books = []
    for number, (title, serial) in enumerate(zip(titles, serials), start=1):
        author = f"{rng.choice(FIRST_NAMES)} {rng.choice(LAST_NAMES)}"
        if rng.random() < 0.1:
            author += f" and {rng.choice(FIRST_NAMES)} {rng.choice(LAST_NAMES)}"
        remarks = (rng.choice(MULTI_LINE_REMARKS) if rng.random() < 0.05
                   else rng.choice(REMARKS))
        books.append([
            title,
            author,
            rng.choice(PUBLISHERS),
            isbn13(serial),
            f"CAT-{number:05d}",
            f"{rng.randint(3, 89)}.{rng.choice(['00', '50', '95', '99', '25'])}",
            f"{rng.randint(1995, 2024)}-{rng.randint(1, 12):02d}-{rng.randint(1, 28):02d}",
            rng.choice(STORES),
            rng.choice(CATEGORIES),
            f"Shelf {rng.choice('ABCDEFGH')}{rng.randint(1, 9)}",
            remarks,
        ])
    for book in books:
        check_limits(book)
    return books


def check_limits(book):
    """Fails on a book that the client's save checks would refuse."""
    title, author, publisher, _, _, price, date, store, category, location, remarks = book
    assert all(book), book
    assert all(len(v.encode()) <= 80 for v in (title, author, publisher)), book
    assert all(len(v.encode()) <= 40 for v in (store, category, location)), book
    assert len(remarks.encode()) <= 1024, book
    assert set(price) <= set(".0123456789") and set(date) <= set("-:.0123456789"), book


def main():
    books = make_books(random.Random(20240607))
    out = sys.stdout
    out.write("-- SPDX-License-Identifier: GPL-3.0-or-later\n\n")
    out.write("-- Made-up books for the demo catalog.\n")
    out.write("-- Written by db/make-sample-catalog.py; change that script, not this file.\n")
    out.write("SET NAMES utf8mb4;\n")
    columns = ("Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,"
               "StoreID,CategoryID,LocationID,Remarks")
    for start in range(0, len(books), ROWS_PER_INSERT):
        out.write(f"INSERT INTO tomaret_info ({columns}) VALUES\n")
        chunk = books[start:start + ROWS_PER_INSERT]
        rows = ["(" + ",".join(sql_string(v) for v in book) + ")" for book in chunk]
        out.write(",\n".join(rows) + ";\n")


if __name__ == "__main__":
    main()
