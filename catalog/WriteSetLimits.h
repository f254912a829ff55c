// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a node of a Galera cluster takes in one transaction. The node hands each
// transaction to the others as one write-set, and refuses one that writes more rows
// than wsrep_max_ws_rows (0, the default, sets no limit) or takes more bytes than
// wsrep_max_ws_size (2 GiB less a byte by default, and the most it can be). An
// import is one transaction, all of it or nothing, so a file beyond either limit
// cannot go in at all, and is refused with the limit it passes, by the program where
// the rows and their values already show it, else by the node's error number.
//
// The limits are each node's own settings, read on the running operation's
// connection; a server that is no node of a cluster has none.

#include "catalog/CatalogConnection.h"

#include <cstdint>
#include <string>

struct WriteSetLimits {
    bool clusterNode = false;
    std::uint64_t rows = 0;   // 0: no limit
    std::uint64_t bytes = 0;  // 0: not known
};

WriteSetLimits ReadWriteSetLimits(const CatalogConnection& connection);

// Why so many rows, whose values take so many bytes, cannot go in as one
// transaction, or nothing when as far as they show they can. The write-set holds
// more than the values (the rows' framing, their keys), so values within the limit
// may still make a write-set beyond it, which the node refuses at the commit.
std::string BeyondWriteSetLimits(const WriteSetLimits& limits, std::uint64_t rows, std::uint64_t valueBytes);

// What the node's refusal of a statement of the transaction, or of its commit, says
// by its error number: that the rows or the write-set passed a limit (that limit's
// reason), or nothing when it says something else.
std::string RowsRefusedByLimit(const WriteSetLimits& limits, unsigned error);
std::string CommitRefusedByLimit(const WriteSetLimits& limits, unsigned error);
