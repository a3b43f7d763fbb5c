// The read under every link's Receive: poll says readable, yet the read may
// find nothing (another reader took the bytes, a signal came). The wait then
// goes on until its time is up instead of reporting silence at once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>

#include "comm/io/byte_link.h"

namespace {

class Pipe : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::pipe(m_fd), 0);
    ASSERT_EQ(::write(m_fd[1], "ab", 2), 2);  // the read end stays readable
  }
  void TearDown() override {
    ::close(m_fd[0]);
    ::close(m_fd[1]);
  }
  int m_fd[2] = {-1, -1};
};

TEST_F(Pipe, AReadThatFindsNothingWaitsOnForTheData) {
  int calls = 0;
  char buffer[4];
  const long n = comm::io::ReadWithin(m_fd[0], 500, [&]() -> long {
    if (++calls <= 2) {
      errno = calls == 1 ? EAGAIN : EINTR;
      return -1;
    }
    return ::read(m_fd[0], buffer, sizeof buffer);
  });
  EXPECT_EQ(n, 2);
  EXPECT_EQ(calls, 3);
}

TEST_F(Pipe, ReadsThatNeverFindAnythingEndAtTheDeadline) {
  const auto start = std::chrono::steady_clock::now();
  const long n = comm::io::ReadWithin(m_fd[0], 60, []() -> long {
    errno = EAGAIN;
    return -1;
  });
  EXPECT_EQ(n, comm::io::kReadTimedOut);
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(60));
}

TEST_F(Pipe, AFailedReadIsAFailure) {
  EXPECT_EQ(comm::io::ReadWithin(m_fd[0], 500, []() -> long {
              errno = EBADF;
              return -1;
            }),
            -1);
}

}  // namespace
