/*
 * Checks that HostInbox keeps messages posted by the host, even from another thread, until Deliver
 * runs, and then hands each to the receiver registered under its name. Seen builds receivers that
 * write down what they get as name.method:text, so a test can compare routing and order together.
 */
#include "engine/host/host_inbox.h"

#include <gtest/gtest.h>

#include <thread>

#include "engine/log.h"

using namespace engine;

namespace {

struct Seen {
  std::vector<std::string> lines;
  HostInbox::Receiver Receiver(std::string name) {
    // The lambda holds a pointer to this Seen and a copy of name, so the Seen has to outlive the
    // deliveries made to it.
    return [this, name](const std::string& method, const std::string& text) {
      // Returning false tells the inbox that the method is unknown; nothing is recorded in that
      // case.
      if (method == "Unknown") return false;
      lines.push_back(name + "." + method + ":" + text);
      return true;
    };
  }
};

TEST(HostInbox, PostsFromAnotherThreadArriveInOrderAtDelivery) {
  HostInbox inbox;
  Seen seen;
  inbox.Register("AdManager", seen.Receiver("AdManager"));
  std::thread host([&] {
    for (int i = 0; i < 50; ++i) inbox.Post("AdManager", "HandleShowReawrdResult", std::to_string(i));
  });
  // Joining first means all 50 posts are in before the checks below read anything.
  host.join();
  EXPECT_TRUE(seen.lines.empty());
  EXPECT_EQ(inbox.Pending(), 50u);
  EXPECT_EQ(inbox.Deliver(), 50u);
  ASSERT_EQ(seen.lines.size(), 50u);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(seen.lines[i], "AdManager.HandleShowReawrdResult:" + std::to_string(i));
  }
  EXPECT_EQ(inbox.Deliver(), 0u);
}

TEST(HostInbox, UnknownReceiverOrMethodIsLoggedAndTheRestStillArrive) {
  LogCapture log;
  HostInbox inbox;
  Seen seen;
  inbox.Register("AdManager", seen.Receiver("AdManager"));
  inbox.Post("Nobody", "HandleFullScreenFinish", "x");
  inbox.Post("AdManager", "Unknown", "y");
  inbox.Post("AdManager", "HandleFullScreenFinish", "z");
  // The count covers messages taken from the queue, so the two that nobody accepted are included.
  EXPECT_EQ(inbox.Deliver(), 3u);
  EXPECT_EQ(seen.lines, std::vector<std::string>{"AdManager.HandleFullScreenFinish:z"});
  EXPECT_TRUE(log.Contains("no receiver named \"Nobody\""));
  EXPECT_TRUE(log.Contains("AdManager.Unknown(\"y\"): receiver has no such method"));
}

TEST(HostInbox, ReceiversCanChangeTheRegistryWhileHandling) {
  HostInbox inbox;
  Seen seen;
  int calls = 0;
  // Unregisters itself on its first message and posts a follow-up, which waits for the next delivery.
  inbox.Register("Once", [&](const std::string& method, const std::string&) {
    ++calls;
    // The receiver removes itself while its own call is still running, so the inbox has to cope
    // with its registry changing mid-delivery.
    inbox.Unregister("Once");
    inbox.Register("Later", seen.Receiver("Later"));
    inbox.Post("Later", method, "next frame");
    return true;
  });
  inbox.Post("Once", "M", "");
  // Both messages are in one delivery. The first removes the receiver, so the second finds none:
  // two delivered, one call.
  inbox.Post("Once", "M", "");
  LogCapture log;
  EXPECT_EQ(inbox.Deliver(), 2u);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(log.Contains("no receiver named \"Once\""));
  EXPECT_FALSE(inbox.HasReceiver("Once"));
  EXPECT_TRUE(seen.lines.empty());
  EXPECT_EQ(inbox.Deliver(), 1u);
  EXPECT_EQ(seen.lines, std::vector<std::string>{"Later.M:next frame"});
}

TEST(HostInbox, RegisteringAgainReplaces) {
  HostInbox inbox;
  Seen first, second;
  inbox.Register("AdManager", first.Receiver("a"));
  inbox.Register("AdManager", second.Receiver("b"));
  inbox.Post("AdManager", "M", "t");
  inbox.Deliver();
  EXPECT_TRUE(first.lines.empty());
  EXPECT_EQ(second.lines, std::vector<std::string>{"b.M:t"});
}

}  // namespace
