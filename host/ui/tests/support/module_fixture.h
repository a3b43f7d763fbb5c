// One fixture for every module's program test: the module library copied
// into a fresh program folder and registered for its type code, simulated
// devices on loopback UDP with their frame log, and Quorvin run on a script.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "support/link_fixture.h"
#include "support/sheet_script.h"

namespace qrv::host::testing {

using Lines = std::vector<std::string>;

struct ModuleUnderTest {
  std::string name;      // "KQ-30": the library stem and the module name
  std::string typeCode;  // the module table's key, "0200"
  std::string group = "Ethernet";  // the module table's group of the module
};

// A node of the module's view: its device's kqsim profile, its name (the
// sheet's caption), its MAC as the frame log writes it, the blocks that
// opening it reads and the tabs of its sheet.
struct ListedNode {
  std::string profile;
  std::string name, mac;
  Lines blocks;
  std::string tabs;
};

// A date typed into a clock page's Custom date field: what the field then
// shows, and the clock the write carries (block 4 at +12, hex), or the
// message that refuses it (nothing written).
struct TypedClockDate {
  std::string typed, shown, clock, refusal;
};

// The dates a clock page is tried with: with and without leading zeros,
// the year last, as a user types them; a day the month does not have; a
// day before the clocks' first. The clocks are seconds from 1970-01-01 at
// 00:00:00: 2000-03-01 is 951868800, 2024-02-29 is 1709164800.
inline std::vector<TypedClockDate> TypedClockDates() {
  return {
      {"03/01/2000", "03/01/2000", "38 BC 5D 80", ""},
      {"3/1/2000", "03/01/2000", "38 BC 5D 80", ""},
      {"2/29/2024", "02/29/2024", "65 DF C9 00", ""},
      {"02/30/2000", "02/30/2000", "", "Custom date \"02/30/2000\" is not a date."},
      {"12/31/1969", "12/31/1969", "",
       "Custom date \"12/31/1969\" is outside the module's clock, which counts from 1970/01/01 "
       "00:00:00 to 2106/02/07 06:28:15."},
  };
}

// An address typed into an IP address field of a page with real keys, then
// Apply: the step that types it ("keys <id> <a.b.c.d>" over the selected
// first octet, "click-keys <id> <octet> <keys>" after a click into an
// octet), the values the page's dump then shows ("1201.value"), and the
// bytes (hex) the device got in the block's write at these offsets.
struct TypedAddress {
  int tab;
  Lines before;  // steps on the page first ("tick 1200 1")
  std::string typing;
  std::map<std::string, std::string> shown;
  int block;
  std::vector<std::pair<std::size_t, std::string>> written;
};

class ModuleInQuorvin : public ::testing::TestWithParam<ModuleUnderTest> {
 protected:
  // The nodes' profiles last first: the view lists them in node number
  // order, the tests start them in reverse.
  static Lines ProfilesInReverse(const std::vector<ListedNode>& nodes);
  // The steps that open the sheet of each of count nodes in turn, the
  // first opened by the search: each sheet is dumped as "opened-<i>", then
  // takes the steps inSheet gives for it, which close it ("click cancel"
  // when there is no inSheet).
  static Lines OpenEachNode(std::size_t count, const std::function<Lines(std::size_t)>& inSheet = {});
  // The dump holds these values (key: control id and what, "1000.value").
  void ExpectDumped(const std::string& name, const std::map<std::string, std::string>& values) const;
  // The state dump ("dump state") names the module open and active.
  void ExpectOpenAndActive(const std::string& open, const std::string& active) const;
  // Each node's sheet opened under its name with its tabs, on the first
  // page; each node read its blocks, no other node was read, nothing written.
  void ExpectEachNodeOpened(const std::vector<ListedNode>& nodes) const;
  // The one device of the profile is locked: its sheet opens with these
  // tabs on page selection.
  void ExpectLockedSheetOpensOn(const std::string& profile, const std::string& tabs,
                                const std::string& selection);
  // The one device of the profile is locked: its sheet opens (dumped as
  // "opened"), a click on the second tab (dumped as "after"), a screenshot
  // of the sheet named shot, the login with "1234" (dumped as "logged-in"),
  // and it is closed. The sheet said it was locked until the login.
  void OpenLockedSheetAndTryThe2ndTab(const std::string& profile, const std::string& shot);
  // A gateway of the profile reports zeros for the User Define ports its
  // serial word greys: after a look at User Define (a screenshot named
  // shot), a name typed on Basic goes out with OK, which closes the sheet;
  // nothing else is written.
  void ExpectZeroGreyedPortsDoNotKeepTheSheetOpen(const std::string& profile,
                                                  const std::string& shot);
  // The one device of the profile: on its clock page (tab) with "Custom"
  // chosen and the time at 00:00:00, each date typed key by key over the
  // field (Ctrl+A, the text, Tab) after the steps that mark a change, then
  // Apply. firstControl: the page's "PC" option (the family's 1710).
  void ExpectTypedDatesSetTheClock(const std::string& profile, int tab, int firstControl,
                                   const Lines& markChange, const std::vector<TypedClockDate>& dates,
                                   const std::string& shot);
  // The one device's sheet on page tab, with the box enable ticked: text
  // typed into the grid's cell with real keys (a click on the cell, the
  // keys, Return), then the cursor moved down by count arrow keys, past the
  // rows that show; the page dumped as "typed". Run's check of the
  // program's output fails the test on any toolkit complaint.
  void TypeIntoGridAndScrollDown(int tab, int enable, int grid, int column, int row, const std::string& text,
                                 int count);
  // The one device of the profile: each address typed on its page and
  // applied in turn, in one sheet; a screenshot of the first page typed
  // named shot.
  void ExpectTypedAddressesLand(const std::string& profile, const std::vector<TypedAddress>& addresses,
                                const std::string& shot);
  // Whether the sheet of a dump shows the notice of a locked device.
  void ExpectLockNotice(const std::string& dump, bool shown) const;

  // The module of the test's parameter; a test skips when it is not built.
  void SetUp() override;
  // The profile a device of the test is started with; a module whose
  // devices need more (a drive behind a card) adds it here.
  virtual std::string DeviceProfile(const std::string& profile) const { return profile; }
  // The devices of these kqsim profiles on one loopback port; the program's
  // link is UDP to 127.0.0.1 (or the broadcast, for the search).
  // extraArgs: more kqsim options ("--modbus-tcp", "127.0.0.1:0").
  void StartDevices(const Lines& profiles, const std::string& bind = "127.0.0.1",
                    const Lines& extraArgs = {});
  // Runs Quorvin (with these arguments) on script and expects a clean run:
  // exit code 0, no failed step, no double click that hit nothing.
  void Run(const Lines& script, const Lines& args = {});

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
