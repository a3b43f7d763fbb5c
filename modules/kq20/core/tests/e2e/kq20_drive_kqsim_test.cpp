// The drive behind a KQ-20 card end to end: the document on the real
// Zentlink (blocks over UDP) and the real Halvo (Modbus TCP), both bound by
// name, against kqsim's card and drive on 127.0.0.1.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "comm/library_binding.h"
#include "modules/framework/core/links/halvo_modbus_link.h"
#include "modules/kq20/core/drive_access.h"
#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_profile.h"
#include "sim/kqsim/drive_side.h"
#include "sim/kqsim/kq_sim.h"
#include "support/modbus_kqsim_document.h"

namespace {

// The reply wait the document asks for (3000 ms) cut short: a request the
// drive leaves unanswered costs a fraction of a second on loopback.
struct ShortWaitModbus : fw::HalvoModbusLink {
  using fw::HalvoModbusLink::HalvoModbusLink;
  // The waits as requested, recorded before ReadSelect shortens them, so a test can check the
  // document's 3000 ms while really waiting 400.
  std::vector<int> waits;
  int ReadSelect(int ms) override {
    waits.push_back(ms);
    return fw::HalvoModbusLink::ReadSelect(400);
  }
};

// Each test calls Start first; access is null until the card has been found and opened. Drive then
// alters the simulated drive, before the reads under test.
class DriveOnKqsim : public ::testing::Test,
                     protected fwtest::ModbusKqsimDocument<kq20::CKQ20DocCore, ShortWaitModbus> {
 protected:
  void Start(const std::string& profile, const std::vector<std::string>& overrides = {}) {
    StartDocument(comm::ZentlinkBinding::Gateway, profile, overrides, kq20::Profile(), "kq20drive");
    // Set before the search so that opening the card already uses the short wait.
    m_doc->Protocol().timing.commandWaitMs = 300;  // one card on loopback answers at once
    // A failed assertion here leaves only Start, with access still null.
    ASSERT_TRUE(SearchAndOpen());
    access = std::make_unique<kq20::DriveAccess>(*m_doc, (m_dir / "Device.xml").string());
  }

  void TearDown() override { StopDocument(); }

  void Drive(const std::function<void(kqsim::DriveSide&)>& change) {
    m_sim->withDevice(0, [&](kqsim::SimulatedDevice& d) {
      // Built afresh from the profile's keys, so a second call does not build on the changes of an
      // earlier one; put all changes for a test into one call.
      auto drive = kqsim::driveFromKeys(d.config->profile().drive);
      change(drive);
      kqsim::attachDrive(d, drive);
    });
  }

  std::unique_ptr<kq20::DriveAccess> access;
};

TEST_F(DriveOnKqsim, IdentifiedWithTwoObjectsAndReadWhole) {
  Start("kq20-107-drive.ini");
  EXPECT_TRUE(access->IdentifyDrive());
  const auto& id = m_doc->DriveIdentification;
  EXPECT_TRUE(id.identified);
  EXPECT_EQ(id.productCode, "0123456789ABCDEF");
  EXPECT_EQ(id.revision, "V1.02");
  EXPECT_EQ(id.productType, "N/A");
  EXPECT_TRUE(access->HasParameterPages());

  EXPECT_TRUE(access->ReadDriveGroups());
  // A complete read shows no message box.
  EXPECT_TRUE(m_s.ui.boxes.empty());
  EXPECT_EQ(m_doc->DriveModelName, "Tavrin-T53");
  const auto& t = m_doc->DriveParameterTable;
  EXPECT_EQ(t.groupCount, 3);
  // Three groups of 100 positions, so entry 201 is 2 * 100 + 1 and entry 105 is group 1, position
  // 5.
  EXPECT_EQ(t.parameterCount, 300);
  EXPECT_EQ(t.groupNames[2], "Group 2");
  const auto& e = t.entries[201];  // group 2, position 1: two decimals
  EXPECT_EQ(e.number, "02-01");
  EXPECT_EQ(e.address, "0201");
  // The raw word is stored; the two decimals are applied only for display, as 20.01.
  EXPECT_EQ(e.value, 2001);
  EXPECT_EQ(e.attributes, 0x0200);
  EXPECT_EQ(e.maximum, 9999);
  EXPECT_EQ(e.defaultValue, 1);
  EXPECT_EQ(e.description, "Param 02-01");
  EXPECT_EQ(e.unit, "Hz");
  // Stored unsigned as well; read as a signed word it is -200.
  EXPECT_EQ(t.entries[105].value, 0xFF38);
  EXPECT_EQ(t.entries[105].attributes, 0x0280);
  EXPECT_EQ(t.entries[99].attributes, 0x8000);
  // The address has the group in the high byte and the position in the low one: 0x0263 is group 2,
  // position 99, hence index 299.
  EXPECT_EQ(m_doc->FindParameterIndex(0x0263), 299);
  // Every wait is the document's 3000 ms.
  for (int w : m_modbus->waits) EXPECT_EQ(w, 3000);
}

// A single object still counts as identified, with the revision left at "N/A". The product code
// alone takes the parameter pages away; the model name can still be read.
TEST_F(DriveOnKqsim, OneObjectAndTheHidingProductCode) {
  Start("kq20-107-noparam.ini");
  EXPECT_TRUE(access->IdentifyDrive());
  EXPECT_EQ(m_doc->DriveIdentification.productCode, "00060000FFF0FF01");
  EXPECT_EQ(m_doc->DriveIdentification.revision, "N/A");
  EXPECT_FALSE(access->HasParameterPages());
  EXPECT_EQ(access->ReadDriveModelName(), "Tavrin-T20");
}

// A malformed reply must fail as a whole and leave no half-filled identification.
TEST_F(DriveOnKqsim, IdentificationLengthsPastTheReplyAreNoIdentification) {
  Start("kq20-107-drive.ini");
  Drive([](kqsim::DriveSide& d) { d.identificationOverrun = true; });
  EXPECT_FALSE(access->IdentifyDrive());
  EXPECT_FALSE(m_doc->DriveIdentification.identified);
  EXPECT_EQ(m_doc->DriveIdentification.revision, "N/A");
}

TEST_F(DriveOnKqsim, NoGroupsGive910) {
  Start("kq20-107-drive.ini");
  Drive([](kqsim::DriveSide& d) { d.groups = 0; });
  EXPECT_FALSE(access->ReadDriveGroups());
  ASSERT_EQ(m_s.ui.boxes.size(), 1u);
  EXPECT_EQ(m_s.ui.boxes[0], 910);
  // The table stays empty after the failure.
  EXPECT_EQ(m_doc->DriveParameterTable.parameterCount, 0);
}

TEST_F(DriveOnKqsim, MissedShortAndForeignRepliesLeaveTheirPositionsEmpty) {
  Start("kq20-107-drive.ini");
  Drive([](kqsim::DriveSide& d) {
    d.groups = 1;
    d.drop = {0x0010};           // positions 16-23: no reply
    d.otherFunction = {0x0020};  // 32-39: answered as function 3
    d.shortReply[0x0030] = 70;   // 48-55: two whole records and a part
  });
  // Lost replies do not fail the read as a whole; only their positions are marked missing.
  EXPECT_TRUE(access->ReadDriveGroups());
  const auto& t = m_doc->DriveParameterTable;
  // The ends of each lost run. Position 50 is the first one the short reply does not hold
  // completely.
  for (int p : {16, 23, 32, 39, 50, 55}) EXPECT_TRUE(t.entries[p].missing) << p;
  // The neighbours of the lost runs, and the two whole records of the short reply, show that one
  // bad reply does not shift or drop the others.
  for (int p : {14, 24, 48, 49, 56}) {
    EXPECT_FALSE(t.entries[p].missing) << p;
    EXPECT_EQ(t.entries[p].value, p) << p;
  }
  char number[8];
  // The number counts in decimal and the address in hexadecimal, so position 24 is "00-24" at
  // address "0018".
  std::snprintf(number, sizeof number, "00-%02d", 24);
  EXPECT_EQ(t.entries[24].number, number);
  EXPECT_EQ(t.entries[24].address, "0018");
  EXPECT_EQ(m_doc->FindParameterIndex(0x0018), 24);
  // A missing position cannot be found by its address, although it keeps its place in the table.
  EXPECT_EQ(m_doc->FindParameterIndex(0x0010), -1);
}

}  // namespace
