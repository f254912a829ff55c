-- SPDX-License-Identifier: GPL-3.0-or-later

-- The catalog table. The client fetches whole rows and finds the eleven columns
-- by name, so their order does not matter to it; this is the order of its form.
--
-- Every column is text: the client sends every value as a string bound to its
-- statement and reads every column back as text, so a price of "1.2.3" or a
-- date of "2004" must be storable as typed.
--
-- Sizes are in characters (utf8mb4), the client's limits in bytes, so a column
-- of N characters holds any value the client lets through at N bytes. The
-- client makes each of its sessions strict: a value that does not fit is
-- refused, never cut.
--
--   Title, Author, Publisher     80 bytes at most from the client: VARCHAR(80).
--   StoreID, CategoryID,
--   LocationID                   40 bytes at most: VARCHAR(40).
--   Remarks                      1024 bytes at most: TEXT, room for notes that
--                                other tools write too.
--   ISBN                         no client limit, but it must be unique and a
--                                unique B-tree key in utf8mb4 holds at most
--                                768 characters (InnoDB's 3072-byte key limit).
--                                A longer ISBN is refused by the server.
--   CatalogNo, Price,
--   DatePurchased                no client limit and no key: TEXT (64 KiB).
--
-- Keys: Title is the primary key and ISBN unique, so the server itself guards
-- what the client treats as keys (and refuses the second of two clients that
-- insert the same ISBN at once). utf8mb4_unicode_ci compares without regard to
-- case, so "Dune" and "DUNE" are one title, as in the client's sorted list.
-- Every column but Title may be NULL; the client shows NULL as an empty field.
--
-- "IF NOT EXISTS" lets the server script run this on every start.
CREATE TABLE IF NOT EXISTS tomaret_info (
  Title         VARCHAR(80)  NOT NULL,
  Author        VARCHAR(80)  NULL,
  Publisher     VARCHAR(80)  NULL,
  ISBN          VARCHAR(768) NULL,
  CatalogNo     TEXT         NULL,
  Price         TEXT         NULL,
  DatePurchased TEXT         NULL,
  StoreID       VARCHAR(40)  NULL,
  CategoryID    VARCHAR(40)  NULL,
  LocationID    VARCHAR(40)  NULL,
  Remarks       TEXT         NULL,
  PRIMARY KEY (Title),
  UNIQUE KEY ISBN (ISBN)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_unicode_ci;
