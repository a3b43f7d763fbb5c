// Moves values between a window's controls, found by their control ids, and
// the members of the page or dialog behind it. A control the window does not
// have (a variant without it) leaves the value as it is.
#pragma once

#include <wx/window.h>

#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "common/core/text/device_text.h"

namespace qrv {

// A control and the value behind it, one row of a table that moves both
// ways: a text as the device's bytes (in the code page of the program's
// language), an index as a choice's selection, a flag as a check box or
// radio button, a number as an IP address.
struct BoundValue {
  int id;
  std::variant<std::string*, int*, bool*, std::uint32_t*> value;
};

// The rows of a table that hold one of these kinds, in the table's order:
// for a window that takes some kinds at another time than the rest (a
// choice as it changes, an address when the page is applied).
template <class... Kinds>
std::vector<BoundValue> RowsOf(std::span<const BoundValue> values) {
  std::vector<BoundValue> rows;
  for (const BoundValue& v : values)
    if ((std::holds_alternative<Kinds>(v.value) || ...)) rows.push_back(v);
  return rows;
}

class ControlBinder {
 public:
  explicit ControlBinder(wxWindow& window) : m_window(window) {}

  // The control of that id if it is of that kind, else null.
  template <class Control>
  Control* Find(int id) const {
    return dynamic_cast<Control*>(m_window.FindWindow(id));
  }

  // Values into the controls; none of these sends a change event.
  void SetText(int id, const wxString& text) const;       // an edit
  // An edit of device bytes: shown decoded, and remembered so that a text
  // left as shown goes back as these bytes.
  void SetByteText(int id, const std::string& bytes) const;
  void SetLabel(int id, const wxString& text) const;      // a static text
  void SetSelection(int id, int index) const;             // a choice; outside the list: none
  void SetCheck(int id, bool on) const;                   // a check box or radio button
  void SetAddress(int id, std::uint32_t address) const;   // an IP address control
  // Only an address that differs is put in: a half-typed one stays, and a
  // load raises no change event.
  void ReplaceAddress(int id, std::uint32_t address) const;
  void Show(int id, bool shown) const;

  // Values out of the controls.
  // The edit's text as bytes, within the byte limit the edit was given;
  // false when the code page cannot hold a typed character or the bytes do
  // not fit: bytes stay as they were and the fault waits for TakeFault.
  bool GetByteText(int id, std::string& bytes) const;
  void GetSelection(int id, int& index) const;  // nothing selected: unchanged
  void GetCheck(int id, bool& on) const;
  void GetAddress(int id, std::uint32_t& address) const;

  // A table's values into their controls, in its order, and back; Take is
  // false when a text was refused (see GetByteText), the other rows are
  // taken all the same.
  void Put(std::span<const BoundValue> values) const;
  bool Take(std::span<const BoundValue> values) const;
  // As Put, but an address goes in only when it differs (ReplaceAddress):
  // for a window whose values are put back while the user types.
  void Replace(std::span<const BoundValue> values) const;
  // The rows in turn up to the first text refused: it and the rows after it
  // keep their values (a page that stops at its first bad field).
  bool TakeUntilRefused(std::span<const BoundValue> values) const;

  // The first text refused since the last call, if any.
  struct TextFaultAt {
    int id;
    TextFault fault;
    std::size_t maxBytes;
  };
  std::optional<TextFaultAt> TakeFault() const;

  // Puts the caret into an edit and selects its text.
  void FocusEdit(int id) const;

 private:
  struct Shown {
    std::string bytes, text;
  };

  wxWindow& m_window;
  // Moving values does not change what the window is, hence mutable.
  mutable std::map<int, Shown> m_shown;
  mutable std::optional<TextFaultAt> m_fault;
};

}  // namespace qrv
