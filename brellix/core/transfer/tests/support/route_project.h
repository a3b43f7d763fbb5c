// A project as the program makes one (blx::OpenProject) for the routes and
// walks that work on a TransferProject: recording services and routines,
// the parts' own wiring, and a project side whose link opens as a test says.
// The side's opens and closes go into the same log as the routines' calls,
// so a test sees them in their order; with the project's link settings in
// use (side.projectLinks) the links open through them, over the ports the
// project was made with (by default over the project's CRavlink).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brellix/core/open_project.h"
#include "brellix/core/recording_services.h"

namespace blxtest {

// The project's own side with its links opening as a test says.
class LoggedLinkSide : public blx::ProjectSide {
 public:
  LoggedLinkSide(blx::ProjectSide& project, std::vector<std::string>& log) : m_project(project), m_log(log) {}
  bool IsModified() const override { return m_project.IsModified(); }
  void SetModifiedFlag(bool on = true) override { m_project.SetModifiedFlag(on); }
  bool ExchangePending() const override { return m_project.ExchangePending(); }
  void SetExchangePending(bool on) override { m_project.SetExchangePending(on); }
  // "open <handle>", or "open failed" and -1 when the link is not to open.
  int OpenLink() override {
    if (projectLinks) return m_project.OpenLink();
    m_log.push_back(linkOpens ? "open " + std::to_string(handle) : "open failed");
    return linkOpens ? handle : -1;
  }
  void CloseLink(int h) override {
    if (projectLinks) return m_project.CloseLink(h);
    m_log.push_back("close " + std::to_string(h));
  }
  blx::HardwareSlot& Hardware(int rack, int slotIndex) override { return m_project.Hardware(rack, slotIndex); }
  CIni& HardwareIni() override { return m_project.HardwareIni(); }

  bool projectLinks = false;
  bool linkOpens = true;
  int handle = 1;

 private:
  blx::ProjectSide& m_project;
  std::vector<std::string>& m_log;
};

struct RouteProject {
  // ports: what the project's link settings open (null: its CRavlink).
  explicit RouteProject(int family, blx::LinkPorts* ports = nullptr)
      : owner({.notifier = &notifier,
               .progress = &progress,
               .clock = &clock,
               .tree = &tree,
               .shell = &shell,
               .routes = &transfers.routes,
               .dialogs = &dialogs,
               .ports = ports}) {
    records.comm[blx::kPLCSeries] = family;
    owner.InsertRootNode(1, "Project");
    owner.InsertFixedNodes();
  }
  RouteProject(const RouteProject&) = delete;
  RouteProject& operator=(const RouteProject&) = delete;

  operator blx::TransferProject() {
    blx::Clock& used = otherClock ? *otherClock : clock;
    return {records, edits, images, device, side, ravlink, progress, notifier, used, dialogs};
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
  blx::OpenProject owner;
  blx::ProjectRecords& records = owner.Parts().records;
  blx::RecordEdits& edits = owner.Parts().edits;
  blx::RecordImages& images = owner.Parts().images;
  blx::DeviceAreas& device = owner.Parts().areas;
  CRavlink& ravlink = owner.Parts().link;
  LoggedLinkSide side{owner, transfers.log};
};

}  // namespace blxtest
