/*
 * Holds a dialog's state in maps keyed by control id. The setters create or overwrite an entry;
 * the readers look up without inserting, so a control that was never set answers with its default.
 * A list's entries and its selection are stored apart but tied together: replacing the entries
 * drops the selection, and selecting checks the index against the current entries.
 */
#include "brellix/core/editors/editor_form.h"

#include <cctype>

namespace blx::editors {

namespace {

// Text() and Choices() return references, so their fallbacks have to be objects that outlive the
// call.
const std::string kNoText;
const std::vector<std::string> kNoChoices;

template <typename Map, typename Value>
Value Lookup(const Map& map, int id, Value fallback) {
  const auto it = map.find(id);
  return it == map.end() ? fallback : it->second;
}

}  // namespace

const std::string& EditorForm::Text(int id) const {
  const auto it = m_texts.find(id);
  return it == m_texts.end() ? kNoText : it->second;
}

void EditorForm::SetText(int id, std::string text) { m_texts[id] = std::move(text); }

long long EditorForm::Number(int id) const {
  long long value = 0;
  for (char c : Text(id)) {
    // Reading stops at the first character that is no digit: "12a" gives 12, "a12" gives 0.
    if (!std::isdigit(static_cast<unsigned char>(c))) break;
    value = value * 10 + (c - '0');
    // Tested after every digit, so value cannot overflow however long the text is.
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return value;
}

const std::vector<std::string>& EditorForm::Choices(int id) const {
  const auto it = m_choices.find(id);
  return it == m_choices.end() ? kNoChoices : it->second;
}

void EditorForm::SetChoices(int id, std::vector<std::string> entries) {
  m_choices[id] = std::move(entries);
  m_selections[id] = -1;
}

int EditorForm::Selection(int id) const { return Lookup(m_selections, id, -1); }

void EditorForm::Select(int id, int index) {
  // The entries must be set first: before SetChoices the count is 0 and every index ends as -1.
  const int count = static_cast<int>(Choices(id).size());
  m_selections[id] = index >= 0 && index < count ? index : -1;
}

std::string EditorForm::SelectedText(int id) const {
  const int s = Selection(id);
  return s < 0 ? std::string() : Choices(id)[static_cast<std::size_t>(s)];
}

bool EditorForm::Checked(int id) const { return Lookup(m_checks, id, false); }
void EditorForm::SetChecked(int id, bool checked) { m_checks[id] = checked; }
bool EditorForm::IsShown(int id) const { return Lookup(m_shown, id, true); }
void EditorForm::Show(int id, bool shown) { m_shown[id] = shown; }
bool EditorForm::IsEnabled(int id) const { return Lookup(m_enabled, id, true); }
void EditorForm::Enable(int id, bool enabled) { m_enabled[id] = enabled; }

bool EditorForm::IsReadOnly(int id) const { return Lookup(m_readOnly, id, false); }
void EditorForm::SetReadOnly(int id, bool readOnly) { m_readOnly[id] = readOnly; }

EditorForm::Limit EditorForm::FieldLimit(int id) const { return Lookup(m_limits, id, Limit{}); }

}  // namespace blx::editors
