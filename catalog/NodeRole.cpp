#include "catalog/NodeRole.h"

#include "catalog/BookColumns.h"
#include "catalog/CatalogHandles.h"
#include "catalog/ServerCall.h"

#include <string_view>

NodeRole AskNodeRole()
{
    if (!RunStatement(g_mysql, "SHOW GLOBAL STATUS WHERE Variable_name IN ('wsrep_provider_name', 'wsrep_ready')"))
        return NodeRole::Server;
    MYSQL_RES* status = nullptr;
    Complete(g_mysql, [&] { return mysql_store_result_start(&status, g_mysql); },
             [&](int ready) { return mysql_store_result_cont(&status, g_mysql, ready); });
    if (!status)
        return NodeRole::Server;
    bool provider = false;
    bool ready = false;
    while (MYSQL_ROW row = mysql_fetch_row(status)) {
        const unsigned long* lengths = mysql_fetch_lengths(status);
        const std::string_view name(row[0] ? row[0] : "", row[0] ? lengths[0] : 0);
        const std::string_view value(row[1] ? row[1] : "", row[1] ? lengths[1] : 0);
        if (SameNameIgnoringCase(name, "wsrep_provider_name"))
            provider = !value.empty();
        else if (SameNameIgnoringCase(name, "wsrep_ready"))
            ready = SameNameIgnoringCase(value, "ON");
    }
    mysql_free_result(status);
    if (!provider)
        return NodeRole::Server;
    return ready ? NodeRole::ClusterNode : NodeRole::CannotServe;
}
