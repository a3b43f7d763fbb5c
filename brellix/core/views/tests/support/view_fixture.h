// A project's parts of a series on recording services (no document), a view
// of a node type over them and scripted editor answers.
#pragma once

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>

#include "brellix/core/recording_services.h"
#include "brellix/core/tests/support/parts_project.h"
#include "brellix/core/tests/support/recording_project.h"
#include "brellix/core/views/item_list_view.h"

namespace blxtest {

class ScriptedDialogs : public blx::views::ViewDialogs {
 public:
  bool ModParam(blx::views::ModParamData& data) override;
  bool GroupParam(std::string& idText, std::string& name) override;
  bool CmdParam(int groupList, int group, int row, blx::views::CmdParamResult& result) override;
  bool PktParam(int series, int packet, int kind) override;
  bool DevGrpSel(std::vector<std::uint16_t>& groups, std::vector<std::uint16_t>& errorGroups) override;
  bool DevErrGrpSel(std::uint16_t& errorGroup) override;
  bool BLXParam(blx::views::BLXParamData& data) override;
  bool ComStatus(std::string& startText) override;
  void HexView(const std::vector<std::uint8_t>& bytes) override { hexShown.push_back(bytes); }

  // The next answers; none left is Cancel.
  std::deque<blx::views::ModParamData> modParam;
  std::deque<std::pair<std::string, std::string>> groupParam;  // id text, name
  std::deque<blx::views::CmdParamResult> cmdParam;
  bool pktParamAnswer = false;
  std::deque<std::pair<std::vector<std::uint16_t>, std::vector<std::uint16_t>>> devGrpSel;
  std::deque<std::uint16_t> devErrGrpSel;
  std::deque<blx::views::BLXParamData> blxParam;
  std::deque<std::string> comStatus;
  std::vector<blx::views::BLXParamData> blxParamShown;
  std::vector<std::string> comStatusShown;
  std::vector<std::vector<std::uint8_t>> hexShown;
  // What the dialogs were preset with.
  std::vector<blx::views::ModParamData> modParamShown;
  std::vector<std::pair<std::string, std::string>> groupParamShown;
  std::vector<std::string> log;
};

class ViewFixture : public RecordingProjectTest {
 protected:
  ViewFixture() : RecordingProjectTest("blxview") {}
  void TearDown() override;

  // A new project of the series (-1: as a new project starts).
  PartsProject& NewProject(int series);
  // The view of a node type after its initial update at the list width.
  blx::views::ItemListView& Open(int nodeType, int listWidth = 800);
  // Row texts of columns 1.. joined by '|'.
  std::string RowText(int row) const;
  std::vector<std::string> Headers() const;
  std::vector<int> Widths() const;
  void Select(std::initializer_list<int> rows);
  std::vector<std::string> Messages() const { return notifier.log; }

  blx::RecordingClipboard clipboard;
  ScriptedDialogs dialogs;
  std::unique_ptr<PartsProject> project;
  // What the view asked its window to show, in order; a tree made anew
  // also counts the used slots again, as the document's does.
  std::vector<blx::WindowChange> windowChanges;
  std::unique_ptr<blx::views::ListViewOwner> owner;
  std::unique_ptr<blx::views::ItemListView> view;
};

}  // namespace blxtest
