// The fixture of a blxcli test: each test runs the program on a temporary
// program folder of its own, gone afterwards.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "brellix/cli/tests/support/run_blxcli.h"
#include "platform/file_util.h"

namespace blxtest {

class BlxcliFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/blxcliXXXXXX";
    m_dir = ::mkdtemp(pattern);
  }
  void TearDown() override { std::filesystem::remove_all(m_dir); }

  // Runs blxcli with the temporary folder as its program folder; stdout
  // goes to m_out.
  int Run(const std::vector<std::string>& args) { return RunBlxcli(m_dir, args, Path("stdout.txt"), &m_out); }
  std::string Path(const std::string& name) const { return m_dir + "/" + name; }
  std::vector<std::uint8_t> File(const std::string& name) const {
    auto bytes = platform::ReadFileBytes(Path(name));
    return bytes ? *bytes : std::vector<std::uint8_t>{};
  }

  std::string m_dir;
  std::string m_out;
};

}  // namespace blxtest
