// The list both IP list dialogs edit (the host's "IP Setup", Brellix's "IP
// List"): entries kept in text order like a sorted list box, the address
// field, the selection, Add and Delete. Each dialog loads and saves its
// own file around it.
#pragma once

#include <string>
#include <vector>

namespace qrv {

class IpListEditor {
 public:
  // Replaces the entries by these, sorted.
  void SetEntries(const std::vector<std::string>& entries);
  // The field's address, normalised, unless blank, already listed or the
  // list full (kMostIpListEntries).
  void OnAdd();
  void OnDelete();
  void OnSelchangeList(int index);
  // The address control's text ("" or "0.0.0.0" when blank).
  void OnFieldChangedIP(const std::string& text);

  const std::vector<std::string>& Entries() const { return m_entries; }
  int Selection() const { return m_selection; }
  const std::string& FieldText() const { return m_field; }
  bool AddEnabled() const { return m_addEnabled; }
  bool DeleteEnabled() const { return m_deleteEnabled; }

 protected:
  void SetFieldText(const std::string& text) { m_field = text; }

 private:
  void Insert(const std::string& text);

  std::vector<std::string> m_entries;
  int m_selection = -1;
  std::string m_field;  // "" is the blank field
  bool m_addEnabled = true;
  bool m_deleteEnabled = true;
};

}  // namespace qrv
