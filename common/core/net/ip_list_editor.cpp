#include "common/core/net/ip_list_editor.h"

#include <algorithm>

#include "common/core/net/ip_list_file.h"
#include "common/core/net/ipv4_text.h"

namespace qrv {

void IpListEditor::SetEntries(const std::vector<std::string>& entries) {
  m_entries.clear();
  for (const std::string& e : entries) Insert(e);
}

void IpListEditor::Insert(const std::string& text) {
  // A sorted list box: text order, a new equal text after the old ones.
  m_entries.insert(std::upper_bound(m_entries.begin(), m_entries.end(), text), text);
}

void IpListEditor::OnAdd() {
  const std::string text = Ipv4Text(ParseIpv4Text(m_field).value_or(0));
  if (text == "0.0.0.0") return;
  if (std::find(m_entries.begin(), m_entries.end(), text) != m_entries.end()) return;
  // A full list: one entry more would not be read back from the file.
  if (m_entries.size() >= kMostIpListEntries) return;
  Insert(text);
  m_selection = -1;
}

void IpListEditor::OnDelete() {
  if (m_selection < 0 || m_selection >= static_cast<int>(m_entries.size())) return;
  m_entries.erase(m_entries.begin() + m_selection);
  m_selection = -1;
  if (m_entries.empty()) m_deleteEnabled = false;
}

void IpListEditor::OnSelchangeList(int index) {
  if (index < 0 || index >= static_cast<int>(m_entries.size())) return;
  m_selection = index;
  m_field = m_entries[static_cast<std::size_t>(index)];
  m_deleteEnabled = true;
}

void IpListEditor::OnFieldChangedIP(const std::string& text) {
  m_field = text;
  m_addEnabled = true;
}

}  // namespace qrv
