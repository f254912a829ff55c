// SPDX-License-Identifier: GPL-3.0-or-later

// The load benchmark: many clients, each a process driving the real dialog
// (load_client), run catalog operations at once against a single server or the
// nodes of a cluster for a given time; then the times of each operation and what
// the catalog holds, checked against what every client was told. bench/load is the
// way in; it starts the servers.
//
//   load_benchmark --client PATH --folder DIR --clients N --seconds S --name TEXT
//                  (--cluster DIR | --server DIR --port P) [--kill-node K --kill-at T]
//
// On a cluster client k's option file names node 1 + k mod nodes first and the
// others after it, as each site of a shared catalog names its own node first. With
// --kill-node, node K is killed (SIGKILL) T seconds into the run, started again
// after it, and checked to hold what the others hold.
//
// It prints, as Markdown: the machine's load, each operation's count, p50, p99 and
// longest time, the operations per second, the outcomes, the audit (every "Success!"
// of a save or a delete is in the catalog, every refused book is not, no ISBN is
// there twice, every node holds the same), and after a kill how long the clients
// waited.

#include "LoadRecord.h"

#include "TestServer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// This count must agree with the client's: Prepare puts in load-taken-0 to load-taken-9, and a
// client that tries a number beyond these would find its ISBN free.
constexpr int TakenIsbns = 10;  // as load_client tries them

// ParseOptions fills this and enforces what the fields require of each other: exactly one of
// cluster and server is set, server comes with a port, and a node can be killed only on a cluster.
struct Options {
    std::string client;
    fs::path folder;
    int clients = 64;
    double seconds = 60;
    std::string name;
    fs::path cluster;
    fs::path server;
    unsigned port = 0;
    // Nodes count from 1, so 0 means that no node is killed and killAt is not used.
    int killNode = 0;
    double killAt = 0;
};

// Where the catalog is: the sockets of its administrator, one per node, and the
// host list the clients' option files name.
struct Target {
    // Entry i of sockets and entry i of hosts belong to the same node, number i + 1; a single
    // server has one entry in each.
    std::vector<std::string> sockets;
    std::vector<std::string> hosts;  // "127.0.0.1:P"
};

// Works out each node's socket and address from the cluster's folder, or the one pair of a single
// server. It opens no connection.
Target TargetOf(const Options& options)
{
    Target target;
    if (!options.cluster.empty()) {
        int nodes = 0;
        unsigned base = 0;
        // cluster.conf has to begin with two numbers, the count of nodes and the first port; a
        // missing or unreadable file ends the run here.
        if (!(std::ifstream(options.cluster / "cluster.conf") >> nodes >> base))
            throw std::runtime_error("no cluster on " + options.cluster.string());
        for (int node = 1; node <= nodes; ++node) {
            target.sockets.push_back((options.cluster / ("node" + std::to_string(node)) / "mysqld.sock").string());
            // Ports lie four apart: with a base of 4000, nodes 1, 2 and 3 are at 4000, 4004 and
            // 4008. This must match how the cluster was set up.
            target.hosts.push_back("127.0.0.1:" + std::to_string(base + 4 * (node - 1)));
        }
    } else {
        target.sockets.push_back((options.server / "mysqld.sock").string());
        target.hosts.push_back("127.0.0.1:" + std::to_string(options.port));
    }
    return target;
}

// Returns the text of one client's option file. A single server gets a host line and a port line;
// a cluster gets one host line with the whole list, each entry carrying its port.
std::string OptionFileFor(const Target& target, int client)
{
    if (target.hosts.size() == 1) {
        const std::string& host = target.hosts[0];
        return "[tomaret]\nhost=" + host.substr(0, host.find(':')) + "\nport=" + host.substr(host.find(':') + 1) +
               "\n";
    }
    std::string list;
    // Rotates the list so that the clients spread evenly over the nodes. With three nodes, client
    // 4 starts at entry 4 mod 3 = 1 and names node 2, then node 3, then node 1.
    for (std::size_t i = 0; i < target.hosts.size(); ++i)
        list += (i ? "," : "") + target.hosts[(client + i) % target.hosts.size()];
    return "[tomaret]\nhost=" + list + "\n";
}

// The machine's processor time so far, busy and all, from /proc/stat.
struct CpuTime {
    // Both are running totals in clock ticks, and busy is part of total. One reading says little;
    // Benchmark uses the difference of two.
    unsigned long long busy = 0, total = 0;
};

// Reads the first line of /proc/stat, which sums all cores, so a share worked out from it reaches
// 100 % only when every core is busy.
CpuTime ReadCpuTime()
{
    std::ifstream stat("/proc/stat");
    std::string cpu;
    unsigned long long user, nice, system, idle, iowait, irq, softirq, steal;
    stat >> cpu >> user >> nice >> system >> idle >> iowait >> irq >> softirq >> steal;
    CpuTime time;
    time.busy = user + nice + system + irq + softirq + steal;
    // Waiting for the disk counts as idle here, so a run held up by storage shows a low busy
    // share.
    time.total = time.busy + idle + iowait;
    return time;
}

// The three figures are the averages over the last 1, 5 and 15 minutes.
std::string LoadAverage()
{
    std::ifstream load("/proc/loadavg");
    std::string one, five, fifteen;
    load >> one >> five >> fifteen;
    return one + " / " + five + " / " + fifteen;
}

// Cuts an outcome at its first "+", so that "added+x" counts as "added". Without a "+", find gives
// npos and the whole text comes back.
std::string First(const std::string& outcome)
{
    return outcome.substr(0, outcome.find('+'));
}

// Nearest-rank percentile: the result is one of the measured values, never a mean of two, and 0
// when there are none. The values are taken by copy because they are sorted here.
double Percentile(std::vector<double> values, double fraction)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    // Adding 0.999999 before the cut to an integer rounds up. For 10 values, 0.99 gives 9.9, rank
    // 10, the largest; 0.5 gives 5.0, rank 5, the lower of the two middle ones. A fraction of 1.0
    // always gives the longest time.
    const std::size_t rank = static_cast<std::size_t>(fraction * static_cast<double>(values.size()) + 0.999999);
    return values[std::min(values.size() - 1, rank == 0 ? 0 : rank - 1)];
}

// Takes microseconds and changes unit at 100 ms: 1500 gives "1.5 ms", 2345678 gives "2.35 s".
std::string Ms(double us)
{
    char text[32];
    std::snprintf(text, sizeof text, us >= 100'000 ? "%.2f s" : "%.1f ms", us >= 100'000 ? us / 1e6 : us / 1e3);
    return text;
}

const char* Shown(const std::string& operation)
{
    if (operation == "login")
        return "log in (50 titles)";
    if (operation == "search")
        return "search";
    if (operation == "open")
        return "open a book";
    if (operation == "save-new")
        return "save a new book";
    if (operation == "save-opened")
        return "save an opened book";
    // Any other name ends here too, so an operation added to LoadOperations needs a line of its
    // own above.
    return "delete";
}

// The administrator's connection to a node, reading as it stands once the node has
// applied all that the cluster committed.
std::unique_ptr<TestServer> Admin(const std::string& socket)
{
    auto admin = std::make_unique<TestServer>(socket);
    try {
        // With this set, a read on a node that lags behind waits until it has caught up. Without
        // it the audit could report a book as lost that was merely not applied there yet.
        admin->Execute("SET SESSION wsrep_sync_wait = 1");
    } catch (const std::runtime_error&) {
        // a server without Galera has nothing to wait for
    }
    return admin;
}

// Sums up the table in a line that can be compared between nodes. XOR does not depend on the order
// of the rows, so no sorting is needed, and the 0x1F between the columns keeps "ab","c" apart from
// "a","bc". The count stands beside it because two equal rows cancel out in an XOR.
std::string Digest(TestServer& admin)
{
    const Rows rows = admin.Query(
        "SELECT COUNT(*), BIT_XOR(CRC32(CONCAT_WS(0x1F, Title, Author, Publisher, ISBN, CatalogNo, Price, "
        "DatePurchased, StoreID, CategoryID, LocationID, Remarks))) FROM MyData.tomaret_info");
    return rows.at(0).at(0).value_or("") + " books, digest " + rows.at(0).at(1).value_or("");
}

// Brings the catalog to a known start: what an earlier run left is deleted, then the taken ISBNs
// are put in. It runs on one node only, and the cluster carries the change to the others.
void Prepare(TestServer& admin)
{
    // The ISBN pattern is needed as well as the title's: the taken books are called "Taken Book 0"
    // and so on, so only their ISBNs, which begin with "load-", let the next run remove them.
    // Their titles also keep them out of Check, which reads "Load %".
    admin.Execute("DELETE FROM MyData.tomaret_info WHERE Title LIKE 'Load %' OR ISBN LIKE 'load-%'");
    std::string values;
    for (int i = 0; i < TakenIsbns; ++i)
        values += std::string(i ? "," : "") + "('Taken Book " + std::to_string(i) +
                  "','Load Author','Load Press','load-taken-" + std::to_string(i) +
                  "','CAT-LOAD','12.50','2024-01-01','Load Store','Fiction','Shelf L','taken')";
    admin.Execute("INSERT INTO MyData.tomaret_info (Title,Author,Publisher,ISBN,CatalogNo,Price,DatePurchased,"
                  "StoreID,CategoryID,LocationID,Remarks) VALUES " +
                  values);
}

// What the catalog must hold of one client's title after the run.
struct Expected {
    // Uncertain means that the client was not told how its write ended, so Check accepts the title
    // both there and gone.
    enum State { Present, Absent, Uncertain } state = Absent;
    // Compared with the catalog only while the state is Present.
    std::string isbn, remarks;
    std::string because;  // the outcome that decided it
};

// Expect fills titles and the three counts once from the logs; Check then runs once per node and
// adds to the same violations.
struct Audit {
    std::map<std::string, Expected> titles;
    long successes = 0, refusals = 0, uncertain = 0;
    std::vector<std::string> violations;
};

// Replays the logs to find what the catalog must hold at the end. Later records of a title
// overwrite earlier ones, so each log must be in the order in which its client worked. The logs
// are read one after another, not merged by time, which holds only as long as no two clients write
// the same title.
void Expect(Audit& audit, const std::vector<std::vector<LoadRecord>>& logs)
{
    for (const std::vector<LoadRecord>& log : logs) {
        for (const LoadRecord& record : log) {
            const std::string outcome = First(record.outcome);
            const bool write =
                record.operation == "save-new" || record.operation == "save-opened" || record.operation == "delete";
            // Reading operations change nothing, and neither does a write whose outcome is
            // "not-listed"; such a record must not even create an entry in titles, since Check
            // takes an entry as proof that a client wrote that title.
            if (!write || outcome == "not-listed")
                continue;
            Expected& expected = audit.titles[record.title];
            if (record.operation == "save-new") {
                expected.isbn = record.isbn;
                expected.remarks = record.remarks;
                expected.because = "save-new " + record.outcome;
                // Every outcome other than "added" and "unknown" counts as a refusal, after which
                // the book must not be in the catalog.
                expected.state = outcome == "added"     ? Expected::Present
                                 : outcome == "unknown" ? Expected::Uncertain
                                                        : Expected::Absent;
                ++(outcome == "added" ? audit.successes : outcome == "unknown" ? audit.uncertain : audit.refusals);
            } else if (record.operation == "save-opened") {
                // An edit changes only the remarks expected and leaves the state alone. An outcome
                // that is neither "edited" nor "unknown" leaves the earlier expectation in force,
                // so the old remarks must still be there.
                if (outcome == "edited") {
                    expected.remarks = record.remarks;
                    expected.because = "save-opened " + record.outcome;
                    ++audit.successes;
                } else if (outcome == "unknown") {
                    expected.state = Expected::Uncertain;
                    ++audit.uncertain;
                }
            } else if (record.operation == "delete") {
                if (outcome == "deleted") {
                    expected.state = Expected::Absent;
                    expected.because = "delete " + record.outcome;
                    ++audit.successes;
                } else if (outcome == "ok") {
                    // No "Success!": refused, or its answer lost. The reload showed the
                    // user what stayed.
                    expected.state = Expected::Uncertain;
                    ++audit.uncertain;
                }
            }
        }
    }
}

// Compares one node with the expectations in both directions, first every expected title against
// the table, then every title of the table against the logs, and last looks for repeated ISBNs.
void Check(Audit& audit, TestServer& admin, const std::string& node)
{
    std::map<std::string, std::pair<std::string, std::string>> held;
    for (const Row& row : admin.Query("SELECT Title, ISBN, Remarks FROM MyData.tomaret_info WHERE Title LIKE 'Load %'"))
        held[row.at(0).value_or("")] = {row.at(1).value_or(""), row.at(2).value_or("")};
    // Keeps the report short: 20 violations are written out, the 21st becomes "...", and the rest
    // are dropped. The limit is shared by all nodes. The verdict asks only whether the list is
    // empty, so the cut cannot change it.
    const auto violation = [&](const std::string& what) {
        if (audit.violations.size() < 20)
            audit.violations.push_back(node + ": " + what);
        else if (audit.violations.size() == 20)
            audit.violations.push_back("...");
    };
    for (const auto& [title, expected] : audit.titles) {
        const auto found = held.find(title);
        if (expected.state == Expected::Present) {
            if (found == held.end())
                violation("lost: \"" + title + "\" (" + expected.because + ") is not in the catalog");
            else if (found->second != std::pair(expected.isbn, expected.remarks))
                violation("stale: \"" + title + "\" holds " + found->second.first + " / " + found->second.second +
                          ", not " + expected.isbn + " / " + expected.remarks + " (" + expected.because + ")");
        } else if (expected.state == Expected::Absent && found != held.end()) {
            // An Uncertain title passes both branches without a check.
            violation("\"" + title + "\" is in the catalog after " + expected.because);
        }
    }
    for (const auto& [title, values] : held) {
        if (!audit.titles.contains(title))
            violation("\"" + title + "\" is in the catalog, though no client saved it");
    }
    // This looks at the whole table, the taken books included, and not just at the clients'
    // titles.
    for (const Row& row : admin.Query("SELECT ISBN, COUNT(*) FROM MyData.tomaret_info GROUP BY ISBN HAVING COUNT(*) > 1"))
        violation("ISBN " + row.at(0).value_or("NULL") + " is there " + row.at(1).value_or("") + " times");
}

Options ParseOptions(int argc, char** argv)
{
    Options options;
    // Options come in pairs of a name and a value, hence the step of two.
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string option = argv[i];
        const std::string value = argv[i + 1];
        if (option == "--client")
            options.client = value;
        else if (option == "--folder")
            options.folder = value;
        else if (option == "--clients")
            options.clients = std::max(1, std::atoi(value.c_str()));
        else if (option == "--seconds")
            options.seconds = std::atof(value.c_str());
        else if (option == "--name")
            options.name = value;
        else if (option == "--cluster")
            options.cluster = value;
        else if (option == "--server")
            options.server = value;
        else if (option == "--port")
            options.port = static_cast<unsigned>(std::atoi(value.c_str()));
        else if (option == "--kill-node")
            options.killNode = std::atoi(value.c_str());
        else if (option == "--kill-at")
            options.killAt = std::atof(value.c_str());
        else
            throw std::runtime_error("unknown option " + option);
    }
    // The comparison of the two empty() calls is true when both or neither of cluster and server
    // are given, and either is an error. A value for --seconds that is not a number reads as 0 and
    // is caught here too.
    if (options.client.empty() || options.folder.empty() || options.seconds <= 0 ||
        options.cluster.empty() == options.server.empty() || (!options.server.empty() && options.port == 0) ||
        (options.killNode > 0 && options.cluster.empty()))
        throw std::runtime_error("usage: load_benchmark --client PATH --folder DIR --clients N --seconds S --name TEXT "
                                 "(--cluster DIR | --server DIR --port P) [--kill-node K --kill-at T]");
    return options;
}

// Runs the whole benchmark in a fixed order: prepare the catalog, start the clients and wait for
// their logins, let them go together, kill a node if asked, collect the logs, print the figures,
// audit each node. Returns 0 only when the audit found nothing, the nodes agree and every client
// ended well.
int Benchmark(const Options& options)
{
    const Target target = TargetOf(options);
    {
        auto admin = Admin(target.sockets[0]);
        Prepare(*admin);
    }
    // Everything in the folder is deleted, so it must hold nothing else. A "ready" or "go" file
    // left by an earlier run would be taken for one of this run.
    fs::remove_all(options.folder);
    fs::create_directories(options.folder);
    const std::string loadBefore = LoadAverage();

    std::vector<pid_t> children;
    for (int client = 0; client < options.clients; ++client) {
        const fs::path home = options.folder / ("home-" + std::to_string(client));
        fs::create_directories(home);
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before the client that reads it starts.
        std::ofstream(home / ".my.cnf") << OptionFileFor(target, client);
        // The option file alone names the server: no socket of the environment's.
        children.push_back(StartProgram({options.client, "--id", std::to_string(client), "--seconds",
                                         std::to_string(options.seconds), "--folder", options.folder.string()},
                                        {"HOME=" + home.string(), "MYSQL_HOME=" + home.string(), "MYSQL_UNIX_PORT="}));
    }
    // One deadline for all the logins together, not three minutes for each client.
    const auto giveUp = Clock::now() + std::chrono::minutes(3);
    // The loop moves on only when the current client's file is there. Waiting for them in order
    // costs nothing, as those that were ready earlier are then passed without a sleep.
    for (int client = 0; client < options.clients;) {
        int status = 0;
        if (fs::exists(options.folder / ("ready-" + std::to_string(client))))
            ++client;
        else if (Clock::now() > giveUp || waitpid(children[client], &status, WNOHANG) != 0)
            throw std::runtime_error("client " + std::to_string(client) + " did not log in");
        else
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    // The start lies half a second ahead so that the clients can find the file and wait for the
    // same moment. It is a steady clock's time, which means something only to processes on this
    // machine.
    const Clock::time_point start = Clock::now() + std::chrono::milliseconds(500);
    {
        std::ofstream go(options.folder / "go.new");
        go << std::chrono::duration_cast<std::chrono::microseconds>(start.time_since_epoch()).count() << "\n";
    }
    // The file is written and closed under another name first, and the rename makes it appear at
    // once, so no client can read a half-written time.
    fs::rename(options.folder / "go.new", options.folder / "go");
    std::this_thread::sleep_until(start);
    // Read at the start and not before, so that the logins do not count as load of the run.
    const CpuTime cpuBefore = ReadCpuTime();

    std::optional<double> killUs;
    if (options.killNode > 0) {
        std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(options.killAt * 1e6)));
        // Taken just before the script is called, in microseconds from the start, the scale the
        // records' times are compared on below.
        killUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
        if (RunProgram({TOMARET_CATALOG_CLUSTER_SCRIPT, "kill-node", options.cluster.string(),
                        std::to_string(options.killNode)}, "/dev/null") != 0)
            throw std::runtime_error("could not kill node " + std::to_string(options.killNode));
    }
    // Sleeping until a fixed time, not for a span, keeps the run's length the same however long
    // the kill took.
    std::this_thread::sleep_until(start + std::chrono::microseconds(static_cast<long long>(options.seconds * 1e6)));
    // Read before the wait for the clients, so that the time in which they finish does not thin
    // out the busy share.
    const CpuTime cpuAfter = ReadCpuTime();
    const std::string loadAtEnd = LoadAverage();
    int failedClients = 0;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // A client that a signal ended counts as failed, as does one with an exit status other
        // than 0.
        failedClients += !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    std::vector<std::vector<LoadRecord>> logs(options.clients);
    for (int client = 0; client < options.clients; ++client) {
        std::ifstream log(options.folder / ("client-" + std::to_string(client) + ".log"));
        std::string line;
        while (std::getline(log, line)) {
            // Lines that FromLine does not accept are left out of both the figures and the audit.
            if (auto record = FromLine(line))
                logs[client].push_back(*record);
        }
    }

    std::printf("### %s: %d clients, %.0f s%s\n\n", options.name.c_str(), options.clients, options.seconds,
                killUs ? (", node " + std::to_string(options.killNode) + " killed at " +
                          std::to_string(static_cast<int>(*killUs / 1e6)) + " s").c_str()
                       : "");
    // The max keeps the division defined if no tick passed between the readings. A busy difference
    // of 3000 in a total of 4000 prints as 75 %.
    std::printf("Machine: %u cores; load average before the run %s, at its end %s; processors busy during the run "
                "%.0f %% (all processes of the machine).%s\n\n",
                std::thread::hardware_concurrency(), loadBefore.c_str(), loadAtEnd.c_str(),
                100.0 * static_cast<double>(cpuAfter.busy - cpuBefore.busy) /
                    static_cast<double>(std::max(1ull, cpuAfter.total - cpuBefore.total)),
                failedClients ? (" " + std::to_string(failedClients) + " clients failed.").c_str() : "");

    std::printf("| operation | count | per second | p50 | p99 | longest |\n|---|---|---|---|---|---|\n");
    std::map<std::string, long> outcomes;
    long total = 0;
    for (const std::string& operation : LoadOperations) {
        std::vector<double> times;
        for (const auto& log : logs) {
            for (const LoadRecord& record : log) {
                if (record.operation == operation)
                    times.push_back(static_cast<double>(record.durationUs));
            }
        }
        total += static_cast<long>(times.size());
        // The rate divides by the seconds asked for, while an operation that ended after them
        // still counts if it is in the log.
        std::printf("| %s | %zu | %.1f | %s | %s | %s |\n", Shown(operation), times.size(),
                    static_cast<double>(times.size()) / options.seconds, Ms(Percentile(times, 0.5)).c_str(),
                    Ms(Percentile(times, 0.99)).c_str(), Ms(Percentile(times, 1.0)).c_str());
    }
    std::printf("| all | %ld | %.1f | | | |\n\n", total, static_cast<double>(total) / options.seconds);

    for (const auto& log : logs) {
        for (const LoadRecord& record : log) {
            // The whole outcome is the key here, with whatever follows a "+", unlike in the audit,
            // which uses First.
            if (record.operation != "search" && record.operation != "login")
                ++outcomes[record.operation + " " + record.outcome];
        }
    }
    std::printf("Outcomes:");
    for (const auto& [outcome, count] : outcomes)
        std::printf(" %s %ld;", outcome.c_str(), count);
    std::printf("\n\n");

    if (killUs) {
        // How long the clients waited: the operations under way when the node died, those
        // of the ten seconds after, and each client's longest operation of that time.
        std::vector<double> waits, after, clientsLongest;
        std::map<std::string, long> afterOutcomes;
        for (const auto& log : logs) {
            double longest = 0;
            for (const LoadRecord& record : log) {
                const double end = static_cast<double>(record.startUs + record.durationUs);
                // Takes each operation that overlaps the ten seconds after the kill, with its full
                // duration, including any part before the kill. A client without one keeps 0.
                if (end > *killUs && record.startUs < *killUs + 10e6)
                    longest = std::max(longest, static_cast<double>(record.durationUs));
            }
            clientsLongest.push_back(longest);
            for (const LoadRecord& record : log) {
                const double end = static_cast<double>(record.startUs + record.durationUs);
                // For these the wait runs from the kill, not from their own start: begun at 9.8 s,
                // with the kill at 10 s and the end at 12.5 s, it is 2.5 s.
                if (record.startUs <= *killUs && end > *killUs)
                    waits.push_back(end - *killUs);
                else if (record.startUs > *killUs && record.startUs < *killUs + 10e6) {
                    after.push_back(static_cast<double>(record.durationUs));
                    ++afterOutcomes[record.operation + " " + record.outcome];
                }
            }
        }
        std::printf("The kill: %zu operations were under way; they ended %s (median) and at most %s after it. "
                    "Of the %zu begun in the 10 s after it, p50 %s, p99 %s, longest %s. Their outcomes:",
                    waits.size(), Ms(Percentile(waits, 0.5)).c_str(), Ms(Percentile(waits, 1.0)).c_str(),
                    after.size(), Ms(Percentile(after, 0.5)).c_str(), Ms(Percentile(after, 0.99)).c_str(),
                    Ms(Percentile(after, 1.0)).c_str());
        for (const auto& [outcome, count] : afterOutcomes)
            std::printf(" %s %ld;", outcome.c_str(), count);
        const long waitedLong = std::count_if(clientsLongest.begin(), clientsLongest.end(), [](double us) { return us > 1e6; });
        std::printf("\n\nEach client's longest operation in those 10 s: median %s, longest %s; %ld of %d clients waited "
                    "more than a second once.\n\n",
                    Ms(Percentile(clientsLongest, 0.5)).c_str(), Ms(Percentile(clientsLongest, 1.0)).c_str(), waitedLong,
                    options.clients);
    }

    Audit audit;
    Expect(audit, logs);
    std::vector<std::pair<std::string, std::string>> digests;  // node, digest
    for (std::size_t node = 0; node < target.sockets.size(); ++node) {
        // The index counts from 0 and killNode from 1. The node is started only now, after the
        // clients have ended, and before Admin connects to it; its check then shows whether it
        // caught up with what it missed.
        if (static_cast<int>(node) + 1 == options.killNode) {
            if (RunProgram({TOMARET_CATALOG_CLUSTER_SCRIPT, "start-node", options.cluster.string(),
                            std::to_string(options.killNode)}, "/dev/null") != 0)
                throw std::runtime_error("could not start node " + std::to_string(options.killNode) + " again");
        }
        auto admin = Admin(target.sockets[node]);
        const std::string name = target.sockets.size() > 1 ? "node " + std::to_string(node + 1) : "server";
        Check(audit, *admin, name);
        digests.emplace_back(name, Digest(*admin));
    }
    // Comparing each with the first is enough to show that all are equal; a single server agrees
    // with itself.
    bool same = true;
    for (const auto& [name, digest] : digests)
        same = same && digest == digests[0].second;
    // These count writes, not titles: a book saved, edited and deleted adds three successes.
    std::printf("Audit: %ld successes and %ld refusals checked, %ld outcomes not told (left out); ", audit.successes,
                audit.refusals, audit.uncertain);
    std::printf("%s", audit.violations.empty() ? "every \"Success!\" is in the catalog, no refused book is, no ISBN is "
                                                 "there twice"
                                               : "VIOLATIONS:");
    for (const std::string& violation : audit.violations)
        std::printf("\n- %s", violation.c_str());
    std::printf("%s\n", audit.violations.empty() ? "." : "");
    std::printf("%s:", digests.size() == 1 ? "The server holds" : same ? "Every node holds the same" : "THE NODES DIFFER");
    for (const auto& [name, digest] : digests)
        std::printf(" %s %s;", name.c_str(), digest.c_str());
    std::printf("\n\n");
    // Differing nodes or a failed client give 1 even when the audit found no violation.
    return audit.violations.empty() && same && failedClients == 0 ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv)
{
    try {
        return Benchmark(ParseOptions(argc, argv));
    } catch (const std::exception& error) {
        // A run that could not be set up or finished ends with 2, which keeps it apart from the 1
        // of a run that finished with a bad result.
        std::fprintf(stderr, "load_benchmark: %s\n", error.what());
        return 2;
    }
}
