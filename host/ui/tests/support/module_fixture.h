// One fixture for every module's program test: the module library copied
// into a fresh program folder and registered for its type code, simulated
// devices on loopback UDP with their frame log, and Quorvin run on a script.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "support/link_fixture.h"
#include "support/sheet_script.h"

namespace qrv::host::testing {

using Lines = std::vector<std::string>;

struct ModuleUnderTest {
  std::string name;      // "KQ-30": the library stem and the module name
  std::string typeCode;  // the module table's key, "0200"
};

class ModuleInQuorvin : public ::testing::TestWithParam<ModuleUnderTest> {
 protected:
  // The module of the test's parameter; a test skips when it is not built.
  void SetUp() override;
  // The devices of these kqsim profiles on one loopback port; the program's
  // link is UDP to 127.0.0.1 (or the broadcast, for the search).
  // extraArgs: more kqsim options ("--modbus-tcp", "127.0.0.1:0").
  void StartDevices(const Lines& profiles, const std::string& bind = "127.0.0.1",
                    const Lines& extraArgs = {});
  // Runs Quorvin on script and expects a clean run: exit code 0, no failed
  // step, no double click that hit nothing.
  void Run(const Lines& script);

  std::string FrameLogPath() const { return m_folder.File("frames.log"); }
  FrameLog Frames() const;
  std::map<std::string, std::string> Dump(const std::string& name) const {
    return ReadKeyValues(m_folder, name);
  }

  ProgramFolder m_folder;
  std::optional<Kqsim> m_sim;
  // Set before StartDevices: the devices also answer Modbus TCP on loopback,
  // where the program's Modbus port 502 goes.
  bool m_modbusTcp = false;
};

}  // namespace qrv::host::testing
