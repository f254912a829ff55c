// SPDX-License-Identifier: GPL-3.0-or-later

// The limits of a cluster's node on one transaction, and the refusals that name them.

#include "catalog/WriteSetLimits.h"

#include "catalog/BookColumns.h"
#include "shell/platform/UserText.h"

#include <mysqld_error.h>

#include <charconv>
#include <cstdio>

namespace {

std::uint64_t Number(std::string_view text)
{
    std::uint64_t number = 0;
    std::from_chars(text.data(), text.data() + text.size(), number);
    return number;
}

// 131072 as "128 KiB", 2147483647 as "2 GiB".
std::string Size(std::uint64_t bytes)
{
    static const char* const units[] = {UserText::Mark("bytes"), "KiB", "MiB", "GiB"};
    double size = static_cast<double>(bytes);
    int unit = 0;
    while (unit < 3 && size >= 1024) {
        size /= 1024;
        ++unit;
    }
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", size);
    std::string shown = text;
    if (shown.ends_with(".0"))
        shown.resize(shown.size() - 2);
    return shown + " " + UserText::Translated(units[unit]);
}

std::string BeyondLimit(const std::string& limit)
{
    //: %1 is the limit, such as "at most 200 rows, its setting wsrep_max_ws_rows".
    return UserText::Format(UserText::Tr("The books are more than the cluster takes in one transaction (%1), so "
                                         "nothing was imported. Import the file in smaller parts, or ask your "
                                         "administrator to raise the setting."),
                            {limit});
}

std::string TooManyRows(const WriteSetLimits& limits)
{
    // The setting's name stays as it is, in every language.
    return BeyondLimit(limits.rows > 0 ? UserText::Plural("at most %n rows, its setting wsrep_max_ws_rows",
                                                          "at most %n row, its setting wsrep_max_ws_rows", limits.rows)
                                       : UserText::Tr("its setting wsrep_max_ws_rows"));
}

std::string TooManyBytes(const WriteSetLimits& limits)
{
    return BeyondLimit(limits.bytes > 0 ? UserText::Format(UserText::Tr("at most %1 of changes, its setting "
                                                                        "wsrep_max_ws_size"),
                                                           {Size(limits.bytes)})
                                        : UserText::Tr("its setting wsrep_max_ws_size"));
}

}  // namespace

WriteSetLimits ReadWriteSetLimits(const CatalogConnection& connection)
{
    // Every MySQL and MariaDB server takes the statement; one without Galera shows
    // no rows, or wsrep_on OFF, or no provider.
    WriteSetLimits limits;
    StoredResult settings = connection.Query("SHOW VARIABLES WHERE Variable_name IN "
                                             "('wsrep_on', 'wsrep_provider', 'wsrep_max_ws_rows', 'wsrep_max_ws_size')");
    bool on = false;
    bool provider = false;
    while (settings.FetchRow()) {
        const std::string_view name = settings.Column(0).value_or("");
        const std::string_view value = settings.Column(1).value_or("");
        if (SameNameIgnoringCase(name, "wsrep_on"))
            on = SameNameIgnoringCase(value, "ON");
        else if (SameNameIgnoringCase(name, "wsrep_provider"))
            provider = !value.empty() && !SameNameIgnoringCase(value, "none");
        else if (SameNameIgnoringCase(name, "wsrep_max_ws_rows"))
            limits.rows = Number(value);
        else if (SameNameIgnoringCase(name, "wsrep_max_ws_size"))
            limits.bytes = Number(value);
    }
    if (!on || !provider)
        return {};
    limits.clusterNode = true;
    return limits;
}

std::string BeyondWriteSetLimits(const WriteSetLimits& limits, std::uint64_t rows, std::uint64_t valueBytes)
{
    if (!limits.clusterNode)
        return {};
    if (limits.rows > 0 && rows > limits.rows)
        return TooManyRows(limits);
    if (limits.bytes > 0 && valueBytes > limits.bytes)
        return TooManyBytes(limits);
    return {};
}

// A node refuses the statement whose rows pass wsrep_max_ws_rows, as an error during
// commit, and rolls the whole transaction back; rows that triggers write count too.
std::string RowsRefusedByLimit(const WriteSetLimits& limits, unsigned error)
{
    return limits.clusterNode && error == ER_ERROR_DURING_COMMIT ? TooManyRows(limits) : std::string();
}

// A node finds the write-set too large only once the commit makes it, and gives no
// error of its own for that: the unknown error. Nothing else at a node's commit gives
// it.
std::string CommitRefusedByLimit(const WriteSetLimits& limits, unsigned error)
{
    return limits.clusterNode && error == ER_UNKNOWN_ERROR ? TooManyBytes(limits) : std::string();
}
