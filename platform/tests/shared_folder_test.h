// The ground of the tests of a folder that another user may write too: a
// temporary folder of mode 0755 holding "shared", of mode 1777 like /tmp or
// a shared project folder. The other user (second_user.h) needs root, which
// the test runs have; without it the test is skipped.
#pragma once

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <string>

#include "temp_dir.h"

namespace qrvtest {

class SharedFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) {
      GTEST_SKIP() << "the other user (uid 65534) needs root here (no newuidmap for a user namespace with two uids)";
    }
    ASSERT_EQ(::chmod(m_base.Path().c_str(), 0755), 0);
    m_shared = m_base.File("shared");
    ASSERT_EQ(::mkdir(m_shared.c_str(), 0700), 0);
    ASSERT_EQ(::chmod(m_shared.c_str(), 01777), 0);
  }

  TempDir m_base;
  std::string m_shared;
};

}  // namespace qrvtest
