/*
 * Builds documents or bare projects on module-like transfers, fake ports and a recording clock.
 * Each builder takes the base fixture's services, swaps in these pointers before construction, and
 * afterwards points the transfers back at the new project's parts. A DeviceTransfers object
 * therefore acts on the last project built on it.
 */
#include "support/command_fixture.h"

namespace blxtest {

using namespace blx;

void CommandFixture::SetUp() {
  DocFixture::SetUp();
  for (int id : {9, 18, 19, 49, 164, 166, 167, 169, 171, 182, 184, 193, 194, 195, 208, 210, 211}) {
    notifier.uiTexts[id] = "T" + std::to_string(id);
  }
  // These texts take an argument, so the placeholder lets a test see what was filled in.
  for (int id : {168, 170, 181, 183, 185, 186}) notifier.uiTexts[id] = "T" + std::to_string(id) + " %s";
  notifier.uiTexts[19] = "Ext";
  notifier.uiTexts[187] = "Rack %s slot";
}

void CommandFixture::WriteCommIni(int family) {
  WriteIni("[CommConf]\nPLCSeries=" + std::to_string(family) + "\nComPortNum=3\nBaudRate=9600\nFormat=10\n");
}

std::unique_ptr<CBrellixDoc> CommandFixture::Doc(int family) {
  // Must come before the document is made, since starting a new project reads the family from this
  // file.
  WriteCommIni(family);
  return DocOn(device);
}

std::unique_ptr<CBrellixDoc> CommandFixture::DocOn(DeviceTransfers& transfers) {
  DocServices s = Services();
  s.routes = &transfers.routes;
  s.ports = &ports;
  s.clock = &clock;
  auto doc = std::make_unique<CBrellixDoc>(s);
  EXPECT_TRUE(doc->OnNewDocument());
  transfers.project = &doc->Parts();
  transfers.ports = &ports;
  SetActiveProjectDoc(doc.get());
  return doc;
}

std::unique_ptr<PartsProject> CommandFixture::ProjectOn(DeviceTransfers& transfers, int family) {
  DocServices s = Services();
  s.routes = &transfers.routes;
  s.ports = &ports;
  s.clock = &clock;
  auto project = std::make_unique<PartsProject>(s, family);
  transfers.project = &project->Parts();
  transfers.ports = &ports;
  return project;
}

void CommandFixture::AddModule(ProjectParts& project, int rack, int slot, int p1, int p2, std::uint32_t firmware) {
  ASSERT_TRUE(project.edits.AddModule());
  // The add appends, so the last record is the new one.
  BLXCOM& m = *project.records.Modules().Get(project.records.Modules().Count() - 1);
  m.Rack = rack;
  m.Slot = slot;
  m.FwVersion = firmware;
  m.params.SetWord(kCom1Protocol, static_cast<std::uint16_t>(p1));
  m.params.SetWord(kCom2Protocol, static_cast<std::uint16_t>(p2));
}

std::vector<std::string> CommandFixture::TransferCalls() const {
  std::vector<std::string> calls;
  // Keeps the text before the first space; a line without one is kept whole, as find then gives
  // npos.
  for (const std::string& line : device.log) calls.push_back(line.substr(0, line.find(' ')));
  return calls;
}

}  // namespace blxtest
