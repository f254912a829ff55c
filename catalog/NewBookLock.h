// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The lock that a save of a new book holds from its duplicate ISBN check to its
// insert (an import, from its own look at the catalog's ISBNs to its commit), so
// that of two saves of one ISBN only the first adds the book: the second one's
// check then finds it. It is a named lock of the server, which needs no rights, and
// which the server drops with the connection should the holder go without
// releasing it.

#include "catalog/CatalogConnection.h"

#include <string>

// The server-wide name of the lock that saves of new books take: one for the catalog
// table, not one per ISBN, because ISBNs that the table's collation holds equal
// (other case, trailing spaces) are one ISBN to the duplicate check.
inline constexpr const char* NewBookLockName = "tomaret: new book in MyData.tomaret_info";

// The lock on a connection, held until Release or until the object goes.
class NewBookLock {
public:
    // The statement that asks for the lock, a read: a save may send it ahead when it
    // connects (CatalogConnection.h), and the lock is then taken on the way.
    static std::string Request();

    // Waits for the lock when `take` says so; an update takes none.
    NewBookLock(const CatalogConnection& connection, bool take);
    NewBookLock(const NewBookLock&) = delete;
    NewBookLock& operator=(const NewBookLock&) = delete;
    ~NewBookLock() { Release(); }

    // Whether another save held the lock for longer than a save takes, so that this
    // one has not got it. A server that offers no named locks (it rejects the
    // statement) is not busy: the save goes on without, guarded by the unique key
    // where the table has one.
    bool Busy() const { return busy_; }
    void Release();

private:
    const CatalogConnection& connection_;
    bool held_ = false;
    bool busy_ = false;
};
