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
    void SetUp() override {
        ASSERT_EQ(pipe2(m_fds, O_NONBLOCK | O_CLOEXEC), 0);
    }
    void TearDown() override {
        close(m_fds[0]);
        close(m_fds[1]);
    }
    void arrive(const std::string& text) { ASSERT_EQ(write(m_fds[1], text.data(), text.size()), static_cast<ssize_t>(text.size())); }
    std::string held() { return std::string(m_input.bytes().begin(), m_input.bytes().end()); }

    static constexpr auto kPause = 20ms;
    int m_fds[2] = {-1, -1};
    SerialInput m_input;
};

TEST_F(SerialInputTest, BytesThatCameDuringAStallAreNotAPause) {
    arrive("ab");
    m_input.readFrom(m_fds[0]);
    std::this_thread::sleep_for(3 * kPause);  // the simulator's thread stands still ...
    arrive("cd");                              // ... while the rest of the request comes
    const auto lookedAt = SerialInput::Clock::now();
    m_input.readFrom(m_fds[0]);
    EXPECT_FALSE(m_input.pausedSince(lookedAt, kPause));
    EXPECT_EQ(held(), "abcd");
}

TEST_F(SerialInputTest, AQuietLineEndsHalfReceivedInputAndAnEmptyOneNothing) {
    auto lookedAt = SerialInput::Clock::now();
    m_input.readFrom(m_fds[0]);
    EXPECT_FALSE(m_input.pausedSince(lookedAt + 10 * kPause, kPause)) << "nothing held, nothing to end";

    arrive("ab");
    m_input.readFrom(m_fds[0]);
    std::this_thread::sleep_for(3 * kPause);
    lookedAt = SerialInput::Clock::now();
    m_input.readFrom(m_fds[0]);
    EXPECT_TRUE(m_input.pausedSince(lookedAt, kPause));
    EXPECT_FALSE(m_input.pausedSince(lookedAt, 100 * kPause)) << "shorter than the pause";
    EXPECT_EQ(held(), "ab");
}

} // namespace
