#include "automation/ui/explore_landed.h"

#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>

#include <algorithm>
#include <cstdlib>

#include "automation/core/device_record.h"
#include "automation/core/landed_text.h"
#include "automation/ui/explore_address_field.h"
#include "automation/ui/explore_lost_input.h"
#include "automation/ui/input_contract_controls.h"

namespace qrv::explore {
namespace {

// A window whose fields go to a device when applied.
bool Applies(wxWindow* top) { return top && dynamic_cast<wxButton*>(top->FindWindow(wxID_APPLY)); }

// The simulators answer at once: a read of every block takes well below it.
constexpr int kReadMs = 3000;

}  // namespace

void LandedWatch::Typed(wxWindow& control, const std::string& where) {
  auto* edit = dynamic_cast<wxTextCtrl*>(&control);
  wxWindow* top = wxGetTopLevelParent(&control);
  if (!edit || edit->HasFlag(wxTE_PASSWORD) || edit->IsMultiLine() || !Applies(top)) return;
  m_typed.erase(std::remove_if(m_typed.begin(), m_typed.end(), [](const Field& f) { return !f.control; }),
                m_typed.end());
  if (std::any_of(m_typed.begin(), m_typed.end(), [&](const Field& f) { return f.control == &control; })) return;
  // Numbers go to the record as numbers: an address's boxes and the fields
  // that refuse letters as they are typed keep no text.
  if (AddressFieldOf(*edit) || contract::EditKindOf(*edit) != contract::Kind::Text) return;
  m_typed.push_back({&control, top, edit->GetValue().utf8_string(), where, "", {}});
}

void LandedWatch::Applying(wxWindow& front, std::size_t modalLoops) {
  if (m_armed) return;  // the apply before is still to be judged
  m_applied.clear();
  for (auto it = m_typed.begin(); it != m_typed.end();) {
    const bool here = it->top.get() == &front;
    // What the field shows as the apply is asked goes to the device, typed
    // or not committed yet.
    if (here && it->control) {
      it->shown = LostInputWatch::Shown(*it->control, 0, 0);
      m_applied.push_back(*it);
    }
    it = here ? m_typed.erase(it) : std::next(it);
  }
  const char* control = std::getenv("QRV_EXPLORE_DEVICES_CONTROL");
  if (m_applied.empty() || m_devicesStopped || !control || !*control) return m_applied.clear();
  // The record before the apply holds each field's text from before its
  // typing where the field keeps it, if it keeps text.
  std::string error;
  const std::vector<Bytes> blocks = ReadDeviceBlocks(control, kReadMs, error);
  for (Field& field : m_applied) field.kept = KeptFrom(field.before, blocks);
  m_applied.erase(std::remove_if(m_applied.begin(), m_applied.end(),
                                 [](const Field& f) { return !Judged(f.kept, f.shown); }),
                  m_applied.end());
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
    if (std::string finding = NotLandedAt(field.where, field.shown, field.kept, blocks); !finding.empty())
      return finding;
  return "";
}

}  // namespace qrv::explore
