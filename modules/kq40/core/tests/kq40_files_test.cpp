// KQ-40's host state, state file and node file (*.kq4) keep no password.
#include <gtest/gtest.h>

#include "support/document_checks.h"
#include "support/harness.h"

namespace {

TEST(Kq40Files, NoPasswordInTheHostStateAStateFileOrTheNodeFile) {
  fwtest::Harness h;
  fwtest::FakeDevice device;  // a KQ-40 of firmware 2.09 with every block
  fwtest::ExpectNoPasswordOnDisk(h, device, true);
}

TEST(Kq40State, AStoreAndALoadResetTheFlags) {
  fwtest::Harness h;
  fwtest::ExpectFlagsAfterAStore(h, fwtest::FakeDevice{}, true);
}

}  // namespace
