// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a server reached through a host list is: a node of a Galera cluster that
// serves, one that cannot (it has lost its quorum, or not yet joined, and refuses
// every statement on a table with ER_UNKNOWN_COM_ERROR), or a server of another
// kind. A node is one whose Galera provider is loaded; the question works on every
// MySQL and MariaDB server, and finds nothing where there is no Galera.

enum class NodeRole { Server, ClusterNode, CannotServe };

// Asks the server that g_mysql has just logged in to. A server that does not answer
// the question is taken for one of another kind.
NodeRole AskNodeRole();
