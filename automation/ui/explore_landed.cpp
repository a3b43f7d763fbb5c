#include "automation/ui/explore_landed.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>

#include "automation/core/device_record.h"
#include "automation/core/landed_text.h"
#include "automation/ui/explore_lost_input.h"

namespace qrv::explore {
namespace {

// A window whose fields go to a device when applied.
bool Applies(wxWindow* top) { return top && dynamic_cast<wxButton*>(top->FindWindow(wxID_APPLY)); }

// The simulators answer at once: a read of every block takes well below it.
constexpr int kReadMs = 3000;

}  // namespace

void LandedWatch::Typed(wxWindow& control, const std::string& entered, const std::string& where) {
  auto* edit = dynamic_cast<wxTextCtrl*>(&control);
  wxWindow* top = wxGetTopLevelParent(&control);
  if (!edit || edit->HasFlag(wxTE_PASSWORD) || edit->IsMultiLine() || !Applies(top)) return;
  m_typed.erase(std::remove_if(m_typed.begin(), m_typed.end(),
                               [&](const Field& f) { return !f.control || f.control.get() == &control; }),
                m_typed.end());
  if (JudgedAsText(entered)) m_typed.push_back({&control, top, entered, where});
}

void LandedWatch::Applying(wxWindow& front, std::size_t modalLoops) {
  if (m_armed) return;  // the apply before is still to be judged
  m_applied.clear();
  for (auto it = m_typed.begin(); it != m_typed.end();) {
    const bool here = it->top.get() == &front;
    // What the field shows as the apply is asked: a text it no longer
    // shows was judged by the lost-input oracle.
    if (here && it->control && LostInputWatch::Shown(*it->control, 0, 0) == it->shown) m_applied.push_back(*it);
    it = here ? m_typed.erase(it) : std::next(it);
  }
  if (m_applied.empty()) return;
  m_armed = true;
  m_told = false;
  m_loops = modalLoops;
}

std::string LandedWatch::Check(std::size_t modalLoops) {
  if (!m_armed || modalLoops > m_loops) return "";
  m_armed = false;
  const char* control = std::getenv("QRV_EXPLORE_DEVICES_CONTROL");
  if (m_told || m_devicesStopped || !control || !*control) return "";
  std::string error;
  const std::vector<Bytes> blocks = ReadDeviceBlocks(control, kReadMs, error);
  if (!error.empty()) return "the devices' records could not be read back: " + error;
  for (const Field& field : m_applied)
    if (std::string finding = NotLanded(field.where, field.shown, blocks); !finding.empty()) return finding;
  return "";
}

}  // namespace qrv::explore
