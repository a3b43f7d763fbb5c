// A module's wait on its device holds every window timer of the window's
// thread, the program's and the other modules' alike: they all exchange
// over the one link. The probe is built like a module library.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "modules/framework/core/protocol/deadline_wait.h"

namespace {

bool g_waitingSeen = false;
void NoteWhetherWaiting() { g_waitingSeen = fw::WaitingOnDevice(); }

std::promise<void>* g_inside = nullptr;
std::future<void>* g_checked = nullptr;
void HoldUntilChecked() {
  g_inside->set_value();
  g_checked->wait();
}

using ServeFunction = void (*)(void (*)());

class DeviceWaitOnce : public ::testing::Test {
 protected:
  void SetUp() override {
    m_probe = dlopen(QRV_DEVICE_WAIT_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(m_probe, nullptr) << dlerror();
    m_serve = reinterpret_cast<ServeFunction>(dlsym(m_probe, "ProbeServeBetweenReceives"));
    ASSERT_NE(m_serve, nullptr);
  }
  void TearDown() override {
    if (m_probe) dlclose(m_probe);
  }

  void* m_probe = nullptr;
  ServeFunction m_serve = nullptr;
};

TEST_F(DeviceWaitOnce, AModulesWaitOnItsDeviceIsSeenByTheProgramsTimers) {
  g_waitingSeen = false;
  m_serve(&NoteWhetherWaiting);
  EXPECT_TRUE(g_waitingSeen) << "the windows were served inside a module's wait that the program did not see";
  EXPECT_FALSE(fw::WaitingOnDevice());
}

TEST_F(DeviceWaitOnce, AnotherThreadsWaitHoldsNoTimerOfThisThread) {
  std::promise<void> inside;
  std::promise<void> checked;
  std::future<void> checkedFuture = checked.get_future();
  g_inside = &inside;
  g_checked = &checkedFuture;
  std::thread poller([this] { m_serve(&HoldUntilChecked); });
  inside.get_future().wait();
  EXPECT_FALSE(fw::WaitingOnDevice());
  checked.set_value();
  poller.join();
}

}  // namespace
