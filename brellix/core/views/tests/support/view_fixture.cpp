/*
 * Runs list views on a project with scripted answers in place of modal editors. NewProject has to
 * come before Open, which builds its presenter on the current project's parts. The editors with an
 * answer queue note the call before they look for an answer, so a cancelled call is noted too and
 * leaves its arguments as they were.
 */
#include "support/view_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace blxtest {

using namespace blx::views;

bool ScriptedDialogs::ModParam(ModParamData& data) {
  modParamShown.push_back(data);
  if (modParam.empty()) return false;
  ModParamData answer = modParam.front();
  modParam.pop_front();
  // The whole record is replaced, so a scripted answer must also carry the preset fields the view
  // needs back, such as index and series.
  data = answer;
  return true;
}

bool ScriptedDialogs::GroupParam(std::string& idText, std::string& name) {
  groupParamShown.emplace_back(idText, name);
  if (groupParam.empty()) return false;
  // Copies both halves of the pair out before the pop destroys it.
  std::tie(idText, name) = groupParam.front();
  groupParam.pop_front();
  return true;
}

bool ScriptedDialogs::CmdParam(int groupList, int group, int row, CmdParamResult& result) {
  log.push_back("cmd " + std::to_string(groupList) + " " + std::to_string(group) + " " + std::to_string(row));
  if (cmdParam.empty()) return false;
  result = cmdParam.front();
  cmdParam.pop_front();
  return true;
}

bool ScriptedDialogs::PktParam(int series, int packet, int kind) {
  log.push_back("pkt " + std::to_string(series) + " " + std::to_string(packet) + " " + std::to_string(kind));
  // A flag, not a queue: the same answer is given until the test changes it.
  return pktParamAnswer;
}

bool ScriptedDialogs::DevGrpSel(std::vector<std::uint16_t>& groups, std::vector<std::uint16_t>& errorGroups) {
  log.push_back("devgrpsel");
  if (devGrpSel.empty()) return false;
  std::tie(groups, errorGroups) = devGrpSel.front();
  devGrpSel.pop_front();
  return true;
}

bool ScriptedDialogs::DevErrGrpSel(std::uint16_t& errorGroup) {
  // Logged before the answer overwrites it, so the log holds the preset value.
  log.push_back("deverrgrpsel " + std::to_string(errorGroup));
  if (devErrGrpSel.empty()) return false;
  errorGroup = devErrGrpSel.front();
  devErrGrpSel.pop_front();
  return true;
}

bool ScriptedDialogs::BLXParam(BLXParamData& data) {
  blxParamShown.push_back(data);
  if (blxParam.empty()) return false;
  data = blxParam.front();
  blxParam.pop_front();
  return true;
}

bool ScriptedDialogs::ComStatus(std::string& startText) {
  comStatusShown.push_back(startText);
  if (comStatus.empty()) return false;
  startText = comStatus.front();
  comStatus.pop_front();
  return true;
}

void ViewFixture::TearDown() {
  // The view goes before the project, as its presenter was made over that project's parts.
  view.reset();
  project.reset();
  RecordingProjectTest::TearDown();
}

PartsProject& ViewFixture::NewProject(int series) {
  // With -1 no family file is written; 0 is a series and gets one.
  if (series >= 0) WriteFamily(series);
  blx::DocServices s = Services();
  s.progress = nullptr;
  s.clipboard = &clipboard;
  view.reset();
  project = std::make_unique<PartsProject>(s, series);
  return *project;
}

ItemListView& ViewFixture::Open(int nodeType, int listWidth) {
  owner.reset(new ListViewOwner{notifier, [this](const blx::WindowChange& change) {
                                  windowChanges.push_back(change);
                                  // Reads the project through the fixture when the change arrives,
                                  // so one must be open then.
                                  if (change.rebuildTree) project->Parts().slots.RefreshSlotSummary();
                                }});
  view = std::make_unique<ItemListView>(owner.get(), MakePresenter(nodeType, project->Parts()), dialogs);
  view->OnInitialUpdate(listWidth, 16);
  return *view;
}

std::string ViewFixture::RowText(int row) const {
  const ListModel& list = view->List();
  std::string text;
  // Column 0 is left out: cells x, a, b give "a|b", and a single column gives an empty text.
  for (int c = 1; c < list.ColumnCount(); ++c) text += (c > 1 ? "|" : "") + list.GetItemText(row, c);
  return text;
}

std::vector<std::string> ViewFixture::Headers() const {
  std::vector<std::string> texts;
  for (int c = 0; c < view->List().ColumnCount(); ++c) texts.push_back(view->List().Column(c).text);
  return texts;
}

std::vector<int> ViewFixture::Widths() const {
  std::vector<int> widths;
  for (int c = 0; c < view->List().ColumnCount(); ++c) widths.push_back(view->List().Column(c).width);
  return widths;
}

void ViewFixture::Select(std::initializer_list<int> rows) {
  // Cleared first, so the given rows become the whole selection; an empty list leaves none.
  view->List().ClearSelection();
  for (int r : rows) view->List().SetSelected(r, true);
}

}  // namespace blxtest
