// A simulated line's half-received input: bytes that came while the
// simulator's thread stood still past the pause still count as input; only
// a line that stayed quiet ends what was half-received.
#include "sim/common/serial_input.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <thread>

namespace {

using namespace std::chrono_literals;
using simcommon::SerialInput;

class SerialInputTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(pipe2(m_fds, O_NONBLOCK | O_CLOEXEC), 0); }
    void TearDown() override {
        close(m_fds[0]);
        close(m_fds[1]);
    }
    void arrive(const std::string& text) {
        ASSERT_EQ(write(m_fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    void read() { m_input.readFrom(m_fds[0]); }
    std::string held() { return std::string(m_input.bytes().begin(), m_input.bytes().end()); }

    static constexpr auto kPause = 20ms;
    int m_fds[2] = {-1, -1};
    SerialInput m_input;
};

TEST_F(SerialInputTest, BytesThatCameDuringAStallAreNotAPause) {
    arrive("ab");
    read();
    std::this_thread::sleep_for(3 * kPause);  // the simulator's thread stands still ...
    arrive("cd");                              // ... while the rest of the request comes
    EXPECT_FALSE(m_input.pausedFor(kPause)) << "the line was never seen quiet";
    read();
    EXPECT_FALSE(m_input.pausedFor(kPause));
    EXPECT_EQ(held(), "abcd");
}

TEST_F(SerialInputTest, AQuietLineEndsHalfReceivedInputAndAnEmptyOneNothing) {
    read();
    std::this_thread::sleep_for(3 * kPause);
    read();
    EXPECT_FALSE(m_input.pausedFor(kPause)) << "nothing held, nothing to end";

    arrive("ab");
    read();
    std::this_thread::sleep_for(3 * kPause);
    read();
    EXPECT_TRUE(m_input.pausedFor(kPause));
    EXPECT_FALSE(m_input.pausedFor(100 * kPause)) << "shorter than the pause";
    EXPECT_EQ(held(), "ab");
}

} // namespace
