// A project made of its parts alone, for the routes and walks that work on
// a TransferProject: the records with their adds and images, the device
// areas, recording services and routines, and a small project side whose
// link opens as a test says. The side's opens and closes go into the same
// log as the routines' calls, so a test sees them in their order; with the
// project's link settings in use (UseLinks) the links open through them.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/device_areas.h"
#include "brellix/core/hardware_state.h"
#include "brellix/core/link_ports.h"
#include "brellix/core/link_settings.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/record_images.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer_project.h"
#include "comm/ravlink.h"
#include "common/core/ini/ini.h"

namespace blxtest {

class FakeProjectSide : public blx::ProjectSide {
 public:
  explicit FakeProjectSide(std::vector<std::string>& log) : m_log(log) {}
  bool IsModified() const override { return modified; }
  void SetModifiedFlag(bool on = true) override { modified = on; }
  bool ExchangePending() const override { return exchangePending; }
  void SetExchangePending(bool on) override { exchangePending = on; }
  // "open <handle>", or "open failed" and -1 when the link is not to open.
  int OpenLink() override {
    if (links) return links->OpenLink();
    m_log.push_back(linkOpens ? "open " + std::to_string(handle) : "open failed");
    return linkOpens ? handle : -1;
  }
  void CloseLink(int h) override {
    if (links) return links->CloseLink(h);
    m_log.push_back("close " + std::to_string(h));
  }
  blx::HardwareSlot& Hardware(int rack, int slotIndex) override {
    return slots[static_cast<std::size_t>(rack)][static_cast<std::size_t>(slotIndex)];
  }
  CIni& HardwareIni() override { return hardwareIni; }

  blx::LinkSettings* links = nullptr;
  bool linkOpens = true;
  int handle = 1;
  bool modified = false;
  bool exchangePending = false;
  std::array<std::array<blx::HardwareSlot, 32>, 8> slots{};
  CIni hardwareIni;

 private:
  std::vector<std::string>& m_log;
};

struct PartsProject {
  explicit PartsProject(int family) {
    records.comm[blx::kPLCSeries] = family;
    records.Attach({&tree, &notifier, [this] { side.SetModifiedFlag(); }});
    edits.Attach({&tree, &notifier, [this] { side.SetModifiedFlag(); }});
    images.Attach(&tree);
    // The fixed nodes of the project's tree, where the records' nodes hang.
    nodes.root = tree.InsertProjectNode(1, "Project");
    nodes.portSetting = tree.InsertPortSettingNode(nodes.root);
    nodes.udLink = tree.InsertUdLinkNode(nodes.root);
    nodes.groupListRoot = tree.InsertGroupListRootNode(nodes.udLink);
    if (family != blx::kIlkara) {
      nodes.sequenceList = tree.InsertSequenceListNode(nodes.udLink);
      nodes.modAdvRoot = tree.InsertModAdvRootNode(nodes.root);
    }
    nodes.history = tree.InsertHistoryNode(nodes.root);
  }
  PartsProject(const PartsProject&) = delete;
  PartsProject& operator=(const PartsProject&) = delete;

  operator blx::TransferProject() {
    blx::Clock& used = otherClock ? *otherClock : clock;
    return {records, edits, images, device, side, ravlink, progress, notifier, used, dialogs};
  }
  // The side's links open by the link block through these ports, as the
  // project's own do (by default over the project's CRavlink).
  void UseLinks(blx::LinkPorts& ports) {
    links = std::make_unique<blx::LinkSettings>(records.comm, shell, ports, notifier);
    side.links = links.get();
  }
  void UseOwnLinks() {
    ownPorts = std::make_unique<blx::RavlinkPorts>(ravlink);
    UseLinks(*ownPorts);
  }
  // A new module record at (rack, slot) with its two port protocols.
  blx::BLXCOM& AddModule(int rack, int slot, std::uint16_t com1, std::uint16_t com2) {
    EXPECT_TRUE(edits.AddModule());
    blx::BLXCOM& m = *records.Modules().Get(records.Modules().Count() - 1);
    m.Rack = rack;
    m.Slot = slot;
    m.params.SetWord(blx::kCom1Protocol, com1);
    m.params.SetWord(blx::kCom2Protocol, com2);
    return m;
  }

  blx::RecordingTree tree;
  blx::RecordingNotifier notifier;
  blx::RecordingProgress progress;
  blx::RecordingClock clock;
  blx::Clock* otherClock = nullptr;  // a test's own clock in place of the recording one
  blx::RecordingDialogs dialogs;
  blx::RecordingShell shell;
  // The routines the walks run; the side logs its links here too.
  blx::RecordingTransfers transfers;
  blx::ProjectRecords records;
  blx::ProjectNodes nodes;
  blx::RecordEdits edits{records, nodes};
  CRavlink ravlink;
  blx::RecordImages images{records, ravlink};
  blx::DeviceAreas device;
  FakeProjectSide side{transfers.log};
  std::unique_ptr<blx::RavlinkPorts> ownPorts;
  std::unique_ptr<blx::LinkSettings> links;
};

}  // namespace blxtest
