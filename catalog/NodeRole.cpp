// SPDX-License-Identifier: GPL-3.0-or-later
#include "catalog/NodeRole.h"

#include "catalog/BookColumns.h"
#include "catalog/CatalogHandles.h"
#include "catalog/ServerCall.h"
#include "catalog/StoredResult.h"

#include <string_view>

// Reads two Galera status values with one query and derives the server's role from them.
NodeRole AskNodeRole()
{
    StoredResult status(
        RunStatement(g_mysql, "SHOW GLOBAL STATUS WHERE Variable_name IN ('wsrep_provider_name', 'wsrep_ready')"));
    bool provider = false;
    bool ready = false;
    while (status.FetchRow()) {
        const std::string_view name = status.Column(0).value_or("");
        const std::string_view value = status.Column(1).value_or("");
        // Rows are matched by name, so their order does not matter.
        if (SameNameIgnoringCase(name, "wsrep_provider_name"))
            provider = !value.empty();
        else if (SameNameIgnoringCase(name, "wsrep_ready"))
            ready = SameNameIgnoringCase(value, "ON");
    }
    // Tested before readiness, since ready also stays false without Galera, and such a server
    // would otherwise be reported as CannotServe.
    if (!provider)
        return NodeRole::Server;
    return ready ? NodeRole::ClusterNode : NodeRole::CannotServe;
}
