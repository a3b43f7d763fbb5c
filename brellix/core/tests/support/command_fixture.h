// A document whose transfers behave like the modules and whose links open
// without a port, with UI texts that name their number ("T166", "T181 COM1").
#pragma once

#include "support/device_transfers.h"
#include "support/doc_fixture.h"

namespace blxtest {

class CommandFixture : public DocFixture {
 protected:
  void SetUp() override;
  // A new project of the family on the device transfers and the fake ports.
  std::unique_ptr<blx::CBrellixDoc> Doc(int family);
  // A new project (the family as Brellix.ini says) on these transfers and
  // the fake ports, made the active one; the transfers act on it.
  std::unique_ptr<blx::CBrellixDoc> DocOn(DeviceTransfers& transfers);
  // The same project's parts without a document (the family as Brellix.ini says).
  std::unique_ptr<PartsProject> ProjectOn(DeviceTransfers& transfers, int family);
  // Brellix.ini of Doc: the family, COM3 at 9600 bit/s, format 10.
  void WriteCommIni(int family);
  // Adds a module at (rack, slot) with the two port protocols and a recorded firmware.
  void AddModule(blx::ProjectParts& project, int rack, int slot, int p1, int p2, std::uint32_t firmware = 0);
  void AddModule(blx::CBrellixDoc& doc, int rack, int slot, int p1, int p2, std::uint32_t firmware = 0) {
    AddModule(doc.Parts(), rack, slot, p1, p2, firmware);
  }
  std::vector<std::string> TransferCalls() const;  // the routine names in order

 public:
  DeviceTransfers device;
  FakePorts ports;
  blx::RecordingClock clock;
};

}  // namespace blxtest
