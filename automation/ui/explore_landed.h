// What the landed-value oracle sees (automation/core/landed_text.h
// judges): the text fields of a window with an Apply button (a module's
// sheet) typed into since its last Apply or OK, by keys or as a paste, and
// after its Apply or OK with no box, the simulated devices' records read
// back through their control socket (QRV_EXPLORE_DEVICES_CONTROL; none:
// nothing judged). Only text fields are watched (not an address's boxes,
// nor a field that refuses letters as they are typed); how each keeps its
// text is told from the record read as the apply is asked, by what the
// field showed before the user's typing. Once the apply's work is done (no
// modal loop left above the one it was asked in), what each field showed
// as the apply was asked, where so judged, must be in a device's record.
#pragma once

// wx/weakref.h needs what wx/window.h brings first.
#include <wx/window.h>
#include <wx/weakref.h>

#include <cstddef>
#include <string>
#include <vector>

#include "automation/core/landed_text.h"

namespace qrv::explore {

class LandedWatch {
 public:
  // A typing into an edit about to change it (a key, a paste): where names
  // the field for a finding.
  void Typed(wxWindow& control, const std::string& where);
  // Apply or OK pressed in the window (as its button's command goes out).
  void Applying(wxWindow& front, std::size_t modalLoops);
  // A box or dialog came up: the apply said something (a refusal, a failed write).
  void Told() { m_told = true; }
  void DevicesStopped(bool stopped) { m_devicesStopped = stopped; }
  // Before a step: the finding once the apply is done and a text did not
  // land, else "".
  std::string Check(std::size_t modalLoops);

 private:
  struct Field {
    wxWeakRef<wxWindow> control;
    wxWeakRef<wxWindow> top;
    std::string before;  // what it showed before its first typing since the last apply
    std::string where;
    std::string shown;   // what it showed as the apply was asked
    KeptText kept;
  };
  std::vector<Field> m_typed;    // since the window's last apply
  std::vector<Field> m_applied;  // those its apply was asked with
  std::size_t m_loops = 0;       // modal loops when the apply was asked
  bool m_armed = false;
  bool m_told = false;
  bool m_devicesStopped = false;
};

}  // namespace qrv::explore
