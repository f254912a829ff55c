// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestCluster.h"

#include <cstdlib>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

std::string ClusterDir()
{
    const char* dir = std::getenv("TOMARET_TEST_CLUSTER_DIR");
    if (dir == nullptr || *dir == '\0')
        throw std::runtime_error("TOMARET_TEST_CLUSTER_DIR is not set: run the test through ctest");
    return dir;
}

}  // namespace

TestCluster::TestCluster() : dir_(ClusterDir())
{
    // catalog-cluster keeps the node count and the first port in cluster.conf.
    std::ifstream conf(dir_ + "/cluster.conf");
    if (!(conf >> nodeCount_ >> basePort_) || nodeCount_ < 1)
        throw std::runtime_error("no cluster on " + dir_ + ": its fixture did not start it");
    admins_.resize(nodeCount_);
}

TestCluster::~TestCluster() = default;

unsigned TestCluster::Port(int node) const
{
    return basePort_ + 4 * static_cast<unsigned>(node - 1);
}

std::string TestCluster::Socket(int node) const
{
    return dir_ + "/node" + std::to_string(node) + "/mysqld.sock";
}

TestServer& TestCluster::Node(int node)
{
    if (node < 1 || node > nodeCount_)
        throw std::runtime_error("the cluster has no node " + std::to_string(node));
    std::unique_ptr<TestServer>& admin = admins_[node - 1];
    if (!admin)
        admin = std::make_unique<TestServer>(Socket(node));
    return *admin;
}

std::string TestCluster::HostList() const
{
    std::string list;
    for (int node = 1; node <= nodeCount_; ++node)
        list += (list.empty() ? "" : ",") + std::string("127.0.0.1:") + std::to_string(Port(node));
    return list;
}

std::string TestCluster::OptionFileText() const
{
    return "[tomaret]\nhost=" + HostList() + "\n";
}

void TestCluster::Run(const std::string& command, int node)
{
    if (RunProgram({TOMARET_CATALOG_CLUSTER_SCRIPT, command, dir_, std::to_string(node)}) != 0)
        throw std::runtime_error("catalog-cluster " + command + " " + std::to_string(node) + " failed");
}

// A node's administrator connection does not outlive the node's process.
void TestCluster::Forget(int node)
{
    admins_[node - 1].reset();
}

void TestCluster::StopNode(int node)
{
    Forget(node);
    Run("stop-node", node);
}

void TestCluster::KillNode(int node)
{
    Forget(node);
    Run("kill-node", node);
}

void TestCluster::StartNode(int node)
{
    Run("start-node", node);
}

void TestCluster::HangNode(int node)
{
    Run("hang-node", node);
}

void TestCluster::WakeNode(int node)
{
    Run("wake-node", node);
}

void TestCluster::IsolateNode(int node)
{
    Run("isolate-node", node);
}

void TestCluster::RejoinNode(int node)
{
    Run("rejoin-node", node);
}

void TestCluster::Restore()
{
    for (int node = 1; node <= nodeCount_; ++node) {
        // Waking a node that was not hung, or one that does not run, changes nothing.
        RunProgram({TOMARET_CATALOG_CLUSTER_SCRIPT, "wake-node", dir_, std::to_string(node)}, "/dev/null");
    }
    // A node that runs without quorum is brought back first, so that start finds a
    // cluster to join the stopped ones to, or begins one when no node runs.
    for (int node = 1; node <= nodeCount_; ++node) {
        Forget(node);
        try {
            const Rows ready = Node(node).Query("SHOW GLOBAL STATUS LIKE 'wsrep_ready'");
            if (ready.empty() || ready.at(0).at(1) != Value("ON")) {
                Forget(node);
                RejoinNode(node);
            }
        } catch (const std::runtime_error&) {
            Forget(node);  // not running: start brings it back
        }
    }
    if (RunProgram({TOMARET_CATALOG_CLUSTER_SCRIPT, "start", dir_}) != 0)
        throw std::runtime_error("catalog-cluster start " + dir_ + " failed");
}

void TestCluster::WaitUntilNodesCaughtUp()
{
    // Causal reads on each node: the statement waits until the node has applied
    // everything that the cluster had committed when it was sent.
    for (int node = 1; node <= nodeCount_; ++node)
        Node(node).Execute("SET SESSION wsrep_sync_wait = 1; SELECT 1 FROM MyData.tomaret_info LIMIT 1; "
                           "SET SESSION wsrep_sync_wait = 0");
}
