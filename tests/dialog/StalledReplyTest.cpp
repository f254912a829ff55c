// SPDX-License-Identifier: GPL-3.0-or-later

// A server that lets the program in and then stops answering: the statement gives up
// after the read timeout of one minute and the operation takes its failure path (a
// log-in then says that the titles could not be read), instead of waiting for ever.

#include "DialogDriver.h"
#include "FakeServer.h"
#include "StoppedServer.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

TEST(StalledReply, EndsAfterTheReadTimeoutWithTheOperationsFailurePath)
{
    FakeServer fake{FakeServer::AcceptThenStall{}};
    ReroutedServer rerouted(fake.SocketPath());
    DialogDriver dlg;
    dlg.Dialog().RecordList.AddString("Stale entry");

    const auto start = std::chrono::steady_clock::now();
    dlg.LogIn("someone", "some password");
    const auto waited = std::chrono::steady_clock::now() - start;

    // The list of titles could not be read, and nothing is listed.
    EXPECT_EQ(dlg.TakeBoxes(), MessageBoxes{Messages::TitlesUnreadable});
    EXPECT_TRUE(dlg.Entries().empty());
    EXPECT_GE(waited, std::chrono::seconds(59));
    EXPECT_LT(waited, std::chrono::seconds(70));
}

}  // namespace
