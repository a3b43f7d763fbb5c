// What the dialogs "Project Information" (118) and "Change PLC Type" (152)
// hold and decide, without a toolkit: the wx dialogs show these and the
// document's commands read them back.
#pragma once

#include <string>
#include <vector>

namespace blx {

class ProjectInfoPresenter {
 public:
  static constexpr int kDialogId = 118;
  static constexpr int kNameControl = 1500;
  static constexpr int kDescriptionControl = 1501;
  static constexpr int kNameLimit = 30;
  static constexpr int kDescriptionLimit = 62;

  // The dialog's own texts until the command puts the project's in.
  ProjectInfoPresenter() : ProjectInfoPresenter(std::string(), "BLX Project") {}
  ProjectInfoPresenter(const std::string& name, const std::string& description);

  const std::string& Name() const { return m_name; }
  const std::string& Description() const { return m_description; }
  // Each edit keeps at most its limit of characters.
  void SetName(const std::string& name);
  void SetDescription(const std::string& description);

 private:
  std::string m_name;
  std::string m_description;
};

class ChangePlcTypePresenter {
 public:
  static constexpr int kDialogId = 152;
  static constexpr int kListControl = 10077;

  // The family's entries with the current index selected.
  ChangePlcTypePresenter(int family, int index);

  const std::vector<std::string>& Entries() const { return m_entries; }
  // -1 while no entry is selected.
  int Selection() const { return m_selection; }
  void Select(int index);
  // The index OK stores: the selection, or the index the dialog was given
  // while nothing is selected (an empty list keeps the member as it was).
  int Result() const { return m_selection >= 0 ? m_selection : m_initial; }

 private:
  std::vector<std::string> m_entries;
  int m_initial;
  int m_selection = -1;
};

}  // namespace blx
