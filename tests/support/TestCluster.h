// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The private Galera cluster of the cluster tests, as its administrator sees it:
// the nodes that scripts/catalog-cluster started on the folder that
// TOMARET_TEST_CLUSTER_DIR names (the ctest fixture starts it, and stops it after
// the last test), each reached through its own socket, and the host list that
// points the program at all of them.
//
//   TestCluster cluster;
//   cluster.Restore();                 // every node up, awake and in the cluster
//   OptionFile file(cluster.OptionFileText());
//   cluster.StopNode(1);               // the program goes on at node 2
//   cluster.Node(2).CountBooks();
//
// Every step that fails throws std::runtime_error, as TestServer's do.

#include "TestServer.h"

#include <memory>
#include <string>
#include <vector>

class TestCluster {
public:
    TestCluster();
    TestCluster(const TestCluster&) = delete;
    TestCluster& operator=(const TestCluster&) = delete;
    ~TestCluster();

    int NodeCount() const { return nodeCount_; }
    unsigned Port(int node) const;
    std::string Socket(int node) const;
    // The administrator's connection to a node (1 to NodeCount()).
    TestServer& Node(int node);

    // "127.0.0.1:P1,127.0.0.1:P2,...", node 1 first.
    std::string HostList() const;
    // A [tomaret] group with that host list.
    std::string OptionFileText() const;

    // What a node goes through, by catalog-cluster's commands of the same names.
    void StopNode(int node);
    void KillNode(int node);
    void StartNode(int node);
    void HangNode(int node);
    void WakeNode(int node);
    void IsolateNode(int node);
    void RejoinNode(int node);

    // Brings every node back, whatever an earlier test left: woken, started, rejoined
    // and in step with the others.
    void Restore();
    // Until every node has applied every write that the cluster has committed.
    void WaitUntilNodesCaughtUp();

private:
    void Run(const std::string& command, int node);
    void Forget(int node);

    std::string dir_;
    int nodeCount_ = 0;
    unsigned basePort_ = 0;
    std::vector<std::unique_ptr<TestServer>> admins_;
};
