// Replies held back by a fault: a delay lets later replies overtake, a
// stall holds every reply added during it and sends them in order.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "sim/common/delayed_sends.h"

namespace {

TEST(DelayedSends, AStallSendsWhatCameDuringItInOrderAfterIt) {
    simcommon::DelayedSends sends;
    std::string sent;
    sends.add(0, [&] { sent += "a"; });
    EXPECT_EQ(sent, "a");  // nothing held: at once
    sends.holdFor(40);
    sends.add(0, [&] { sent += "b"; });
    sends.add(0, [&] { sent += "c"; });
    sends.runDue();
    EXPECT_EQ(sent, "a");
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    sends.runDue();
    EXPECT_EQ(sent, "abc");
    sends.add(0, [&] { sent += "d"; });  // the stall is over
    EXPECT_EQ(sent, "abcd");
}

TEST(DelayedSends, ADelayedReplyIsOvertaken) {
    simcommon::DelayedSends sends;
    std::string sent;
    sends.add(30, [&] { sent += "late"; });
    sends.add(0, [&] { sent += "now,"; });
    std::this_thread::sleep_for(std::chrono::milliseconds(40));
    sends.runDue();
    EXPECT_EQ(sent, "now,late");
}

}  // namespace
