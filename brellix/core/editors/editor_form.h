// The screen state of one editor dialog without a toolkit: the texts of its
// edit fields, the entries and selection of its lists, its check boxes, and
// which controls are shown and enabled, all keyed by control id. The
// editors keep their values here; the wx dialog copies them to and from its
// controls around every handler.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace blx::editors {

class EditorForm {
 public:
  virtual ~EditorForm() = default;

  // Edit fields. An unknown id reads as "".
  const std::string& Text(int id) const;
  void SetText(int id, std::string text);
  // The number a digits field holds (0 when empty), saturated at 2^31 - 1.
  long long Number(int id) const;

  // Drop-down lists: the entries, and the selection (-1 none).
  const std::vector<std::string>& Choices(int id) const;
  // Replaces the entries and clears the selection.
  void SetChoices(int id, std::vector<std::string> entries);
  int Selection(int id) const;
  // An index outside the entries clears the selection.
  void Select(int id, int index);
  // The selected entry's text; "" without a selection.
  std::string SelectedText(int id) const;

  bool Checked(int id) const;
  void SetChecked(int id, bool checked);

  // Controls are shown and enabled until said otherwise.
  bool IsShown(int id) const;
  void Show(int id, bool shown);
  bool IsEnabled(int id) const;
  void Enable(int id, bool enabled);

  // The field a handler selected whole and gave the focus; 0 for none.
  // The window takes it once.
  int FocusedField() const { return m_focus; }
  void FocusField(int id) { m_focus = id; }
  int TakeFocus() {
    const int id = m_focus;
    m_focus = 0;
    return id;
  }

  // Typing limits of an edit field, for the window: at most chars
  // characters (0: no limit), digits only, hex digits only, or any text.
  struct Limit {
    int chars = 0;
    bool digits = false;
    bool hex = false;
  };
  void SetLimit(int id, int chars, bool digits, bool hex = false) { m_limits[id] = {chars, digits, hex}; }
  Limit FieldLimit(int id) const;
  // A read-only field shows its text but takes no typing.
  bool IsReadOnly(int id) const;
  void SetReadOnly(int id, bool readOnly);

 private:
  std::map<int, std::string> m_texts;
  std::map<int, std::vector<std::string>> m_choices;
  std::map<int, int> m_selections;
  std::map<int, bool> m_checks, m_shown, m_enabled, m_readOnly;
  std::map<int, Limit> m_limits;
  int m_focus = 0;
};

}  // namespace blx::editors
