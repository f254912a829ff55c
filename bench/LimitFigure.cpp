// SPDX-License-Identifier: GPL-3.0-or-later
// The "%" search against its limit: a plain C loop over the client library that
// receives every row with mysql_use_result and drops it, measured in pairs with
// Tomaret's search painted; and Tomaret's peak of memory against the least that a
// sorted list of the titles needs, their bytes and 8 bytes for each.

#include "CatalogBench.h"

#include <cstdlib>
#include <string>

Figure CatalogBench::AgainstTheLimit(const std::string& table, const std::string& name, double target)
{
    UseTable(table);
    LogInOnce();
    Figure figure{name, "the limit: every row received and dropped", target};
    const Rows sizes = admin_.Query("SELECT COUNT(*), SUM(LENGTH(Title)) FROM MyData.tomaret_info");
    Require(!sizes.empty() && sizes[0][0] && sizes[0][1], "the table's size could not be read");
    const double titles = std::stod(*sizes[0][0]);
    const double minimumMb = (std::stod(*sizes[0][1]) + 8 * titles) / (1024 * 1024);
    figure.memoryTarget = 1.5;
    std::size_t expected = 0;
    Pairs(figure, rounds_,
          [&] {
              const auto start = Clock::now();
              Require(FloorReceiveAll(user_.c_str(), password_.c_str(), SearchTitlesText, "%", &expected) == 0,
                      "the limit's loop failed");
              return MsSince(start);
          },
          [&] { return TomaretSearch("%", static_cast<std::size_t>(titles)); });
    // Tomaret's peak is measured in a child process of its own, as the search's is.
    for (int round = 0; round < rounds_; ++round) {
        figure.floorMb.push_back(minimumMb);
        figure.tomaretMb.push_back(std::atof(RunChild(SelfProgram(), {"--peak", "tomaret", "%"}).c_str()));
    }
    Require(expected == static_cast<std::size_t>(titles), "the limit received another number of titles");
    dialog_.RecordList.ResetContent();
    Settle();
    return figure;
}
