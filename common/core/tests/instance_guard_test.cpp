/*
 * Exercises InstanceGuard with many guards inside one process, each test in a new folder under
 * /tmp so that runs share nothing. The first test fills all 32 slots, lets a refused guard raise a
 * listening one, then frees a slot and takes it again. The second checks that raising fails when
 * no guard listens.
 */
#include "common/core/instance_guard.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace qrv {
namespace {

std::string TempFolder() {
  char folder[] = "/tmp/qrv_guard_XXXXXX";
  // mkdtemp fills in the X's in place, so folder must be a writable array; a failure gives an
  // empty string.
  return mkdtemp(folder) ? folder : "";
}

TEST(InstanceGuard, ThirtyThirdCopyIsRefusedAndRaisesAnEarlierOne) {
  std::string folder = TempFolder();
  std::vector<std::unique_ptr<InstanceGuard>> running;
  for (int i = 0; i < 32; ++i) {
    running.push_back(std::make_unique<InstanceGuard>("Quorvin", 32, folder));
    ASSERT_TRUE(running.back()->Acquire()) << i;
  }
  std::atomic<int> raised{0};
  ASSERT_TRUE(running[5]->Listen([&] { ++raised; }));

  InstanceGuard late("Quorvin", 32, folder);
  EXPECT_FALSE(late.Acquire());
  EXPECT_TRUE(late.RaiseAnother());
  // Waits at most about a second (200 times 5 ms) for the callback to be counted.
  for (int i = 0; i < 200 && raised == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(raised, 1);

  // An ending copy frees its slot for the next start.
  running[10].reset();
  InstanceGuard next("Quorvin", 32, folder);
  EXPECT_TRUE(next.Acquire());
  EXPECT_EQ(next.Slot(), 10);
  running.clear();
  std::filesystem::remove_all(folder);
}

TEST(InstanceGuard, NobodyToRaiseWhenNoCopyListens) {
  std::string folder = TempFolder();
  InstanceGuard only("Quorvin", 1, folder);
  ASSERT_TRUE(only.Acquire());
  InstanceGuard second("Quorvin", 1, folder);
  EXPECT_FALSE(second.Acquire());
  EXPECT_FALSE(second.RaiseAnother());
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace qrv
