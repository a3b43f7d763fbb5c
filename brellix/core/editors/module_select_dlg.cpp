/*
 * Keeps the state of the module picking dialogs for three controller layouts and turns the user's
 * choice into rack, slot or extension numbers. The base class owns the buttons and handles clicks;
 * the derived classes fill them in OnInitDialog from the hardware configuration or a query to the
 * controller. OnInitDialog has to come first, because it enables the positions that a click or OK
 * can act on. Multiple-choice variants return flag arrays and, for Orunel and Ilkara, also mark
 * the slots in the shared hardware state.
 */
#include "brellix/core/editors/module_select_dlg.h"

#include <cstdlib>

#include "brellix/core/services.h"
#include "brellix/core/transfer_routes.h"
#include "comm/slots/slot_words.h"

namespace blx {

namespace {

constexpr std::int32_t kSelFirstOrunelModel = 0x5841;
constexpr int kSelMsgNoRack = 79;
constexpr int kSelMsgNoModule = 16;
constexpr int kSelMsgNothingChecked = 33;
constexpr int kSelTextBacnetWarning = 208;
constexpr int kSelBacnetSlave = 2;

}  // namespace

int OrunelModulePicture(std::int32_t moduleId) { return moduleId == kSelFirstOrunelModel ? 178 : 179; }

// The empty result doubles as the test for a usable extension: ShowPresent and QueryPresentModules
// both drop a position whose word gives no text.
std::string KestoModuleText(std::uint16_t word) {
  if (word == comm::slots::kSlotWordBlx91) return "BLX91";
  if (word == comm::slots::kSlotWordBlx90) return "BLX90";
  return {};
}

// --- Common state

ModuleSelectDlg::ModuleSelectDlg(const Parts& project, int dialogId, Layout layout, bool multiple, int positions)
    : m_project(project),
      m_dialogId(dialogId),
      m_layout(layout),
      m_multiple(multiple),
      m_buttons(static_cast<std::size_t>(positions)) {}

std::string ModuleSelectDlg::GroupText() const {
  return m_layout == Layout::kKesto ? "Select Extension" : "Select Slot";
}

// Multiple choice toggles the one button, single choice moves the mark, so clicking the chosen
// button again leaves it chosen. AfterClick runs last and sees the new state.
void ModuleSelectDlg::OnSlotClicked(int index) {
  if (index < 0 || index >= static_cast<int>(m_buttons.size())) return;
  SelectButton& b = m_buttons[static_cast<std::size_t>(index)];
  if (!b.shown || !b.enabled) return;
  if (m_multiple) {
    b.checked = !b.checked;
    b.red = b.checked;
  } else {
    Choose(index);
  }
  AfterClick(index);
}

// An index that matches no button, such as the -1 ShowRack passes for a rack without usable slots,
// clears every mark.
void ModuleSelectDlg::Choose(int index) {
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    const bool chosen = static_cast<int>(i) == index;
    m_buttons[i].checked = chosen;
    m_buttons[i].red = chosen;
  }
}

int ModuleSelectDlg::CheckedCount() const {
  int count = 0;
  for (const SelectButton& b : m_buttons) count += b.shown && b.checked ? 1 : 0;
  return count;
}

// Multiple choice keeps OK enabled with nothing checked, since its OnOK reports the empty choice.
// For a single choice the mark alone is not enough: CIlkaraUpDownDlg marks button 0 even when no
// slot is used, and the enabled test then holds OK back.
bool ModuleSelectDlg::OkEnabled() const {
  if (m_multiple) return true;
  for (const SelectButton& b : m_buttons) {
    if (b.shown && b.enabled && b.checked) return true;
  }
  return false;
}

bool ModuleSelectDlg::IsShown(int id) const {
  if (id == kCancel || id == kOk) return true;
  if (id == kRackList) return m_layout == Layout::kOrunel;
  const int n = static_cast<int>(m_buttons.size());
  for (int base : {kFirstButton, kFirstLabel}) {
    if (id >= base && id < base + n) return m_buttons[static_cast<std::size_t>(id - base)].shown;
  }
  if (id >= kFirstModelText && id < kFirstModelText + n) return m_layout == Layout::kKesto;
  if (id == kPlcText) return m_layout == Layout::kKesto;
  for (const SelectPicture& p : m_pictures) {
    if (p.id == id) return p.shown;
  }
  return false;
}

bool ModuleSelectDlg::IsEnabled(int id) const {
  if (id == kOk) return OkEnabled();
  if (id >= kFirstButton && id < kFirstButton + static_cast<int>(m_buttons.size())) {
    return m_buttons[static_cast<std::size_t>(id - kFirstButton)].enabled;
  }
  return IsShown(id);
}

// --- Orunel

COrunelUpDownDlg::COrunelUpDownDlg(const Parts& project, int dialogId, bool multiple)
    : ModuleSelectDlg(project, dialogId, Layout::kOrunel, multiple, 12) {
  // ShowRack addresses these pictures by position, so their order must stay.
  m_pictures = {{kPicturePower, 175, false}, {kPictureCpu, 173, false},
                {kPictureRack, multiple ? 175 : 173, false}};
}

bool COrunelUpDownDlg::OnInitDialog() {
  m_rackEntries.clear();
  for (int r = 1; r <= 8; ++r) {
    // Type -1 marks a rack that is not configured. The list holds rack numbers rather than
    // indexes: with racks 1 and 3 present, list index 1 means rack 3, which is why ShownRack
    // converts the entry text.
    if (m_project.hw.rackTypes[static_cast<std::size_t>(r - 1)] != -1) m_rackEntries.push_back(std::to_string(r));
  }
  if (m_rackEntries.empty()) {
    m_project.notifier->Message(kSelMsgNoRack, m_project.hw.HardwareFileNote());
    return false;
  }
  m_rackSelection = 0;
  ShowRack();
  return true;
}

void COrunelUpDownDlg::OnRackChange(int listIndex) {
  if (listIndex < 0 || listIndex >= static_cast<int>(m_rackEntries.size())) return;
  m_rackSelection = listIndex;
  ShowRack();
}

int COrunelUpDownDlg::ShownRack() const {
  if (m_rackSelection < 0 || m_rackSelection >= static_cast<int>(m_rackEntries.size())) return 0;
  return std::atoi(m_rackEntries[static_cast<std::size_t>(m_rackSelection)].c_str());
}

// Rebuilds all twelve buttons for the shown rack and drops earlier marks, so a choice never spans
// two racks. Buttons beyond the rack's slot count are hidden and disabled, and a slot is enabled
// only when its used field is 1.
void COrunelUpDownDlg::ShowRack() {
  const int r = ShownRack();
  if (r < 1 || r > 8) return;
  const int n = GetRackSlotCount(m_project.hw.rackTypes[static_cast<std::size_t>(r - 1)]);
  m_pictures[0].shown = r == 1;
  m_pictures[1].shown = r == 1;
  m_pictures[2].shown = r != 1;
  for (int i = 0; i < 12; ++i) {
    SelectButton& b = m_buttons[static_cast<std::size_t>(i)];
    b.shown = i < n;
    b.red = false;
    b.checked = false;
    b.label = std::to_string(i);
    const HardwareSlot& hw = m_project.hw.Slot(r - 1, i);
    b.enabled = i < n && hw.used == 1;
    b.bitmap = b.enabled ? OrunelModulePicture(hw.moduleId) : 0;
  }
  if (m_multiple) return;
  m_radio = -1;
  for (int i = 0; i < n && i < 12; ++i) {
    if (m_buttons[static_cast<std::size_t>(i)].enabled) {
      m_radio = i;
      break;
    }
  }
  Choose(m_radio);
}

bool COrunelUpDownDlg::OnOK() {
  if (!OkEnabled()) return false;
  m_rack = ShownRack();
  m_radio = -1;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].checked) m_radio = static_cast<int>(i);
  }
  // Button labels count from 0 but m_slot counts from 1, so the button labelled 3 returns slot 4.
  m_slot = m_radio + 1;
  return true;
}

bool COrunelUpDownDlg1::OnInitDialog() {
  // OnOK marks slots of just one rack, so the flags of all eight racks are cleared first;
  // otherwise marks from an earlier choice would remain in the other racks.
  for (int r = 0; r < 8; ++r) {
    for (int s = 0; s < 32; ++s) m_project.hw.Slot(r, s).selected = 0;
  }
  return COrunelUpDownDlg::OnInitDialog();
}

bool COrunelUpDownDlg1::OnOK() {
  const int r = ShownRack();
  if (CheckedCount() == 0 || r < 1 || r > 8) {
    m_project.notifier->Message(kSelMsgNothingChecked);
    return false;
  }
  m_rack = r;
  m_selected.fill(0);
  const int n = GetRackSlotCount(m_project.hw.rackTypes[static_cast<std::size_t>(r - 1)]);
  for (int i = 0; i < n && i < 12; ++i) {
    const int flag = m_buttons[static_cast<std::size_t>(i)].checked ? 1 : 0;
    m_selected[static_cast<std::size_t>(i)] = flag;
    m_project.hw.Slot(r - 1, i).selected = flag;
  }
  return true;
}

// --- Ilkara

CIlkaraUpDownDlg::CIlkaraUpDownDlg(const Parts& project, int dialogId, bool multiple)
    : ModuleSelectDlg(project, dialogId, Layout::kIlkara, multiple, 4) {
  m_pictures = {{kPictureCpu, 174, true}};
}

// Packs the used slots of rack 1 into consecutive buttons. If slots 1, 3 and 6 are used, buttons
// 0, 1 and 2 carry the labels 1, 3 and 6, and OnOK reads the slot number back from the label.
bool CIlkaraUpDownDlg::OnInitDialog() {
  std::size_t next = 0;
  // Only four positions exist; BLX slots beyond the fourth are not offered.
  for (int s = 0; s < 32 && next < m_buttons.size(); ++s) {
    if (m_project.hw.Slot(0, s).used != 1) continue;
    SelectButton& b = m_buttons[next++];
    b.enabled = true;
    b.bitmap = 177;
    b.label = std::to_string(s + 1);
  }
  for (; next < m_buttons.size(); ++next) m_buttons[next] = SelectButton{};
  if (!m_multiple) {
    m_radio = 0;
    Choose(0);
  }
  return true;
}

bool CIlkaraUpDownDlg::OnOK() {
  if (!OkEnabled()) return false;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].checked) m_radio = static_cast<int>(i);
  }
  m_rack = 1;
  m_slot = std::atoi(m_buttons[static_cast<std::size_t>(m_radio)].label.c_str());
  return true;
}

bool CIlkaraUpDownDlg1::OnInitDialog() { return CIlkaraUpDownDlg::OnInitDialog(); }

bool CIlkaraUpDownDlg1::OnOK() {
  if (CheckedCount() == 0) {
    m_project.notifier->Message(kSelMsgNothingChecked);
    return false;
  }
  m_rack = 1;
  m_selected.fill(0);
  for (const SelectButton& b : m_buttons) {
    const int k = std::atoi(b.label.c_str());
    // m_selected is indexed by slot number less one, so label 6 sets entry 5. An empty label
    // converts to 0 and fails the range test.
    if (b.checked && k >= 1 && k <= 32) m_selected[static_cast<std::size_t>(k - 1)] = 1;
  }
  for (int s = 0; s < 32; ++s) m_project.hw.Slot(0, s).selected = m_selected[static_cast<std::size_t>(s)];
  return true;
}

// --- Kesto

CKestoUpDownDlg::CKestoUpDownDlg(const Parts& project, int dialogId, bool multiple)
    : ModuleSelectDlg(project, dialogId, Layout::kKesto, multiple, 8) {
  m_pictures = {{kPictureCpu, 172, true}};
  for (std::size_t i = 0; i < m_buttons.size(); ++i) m_buttons[i].label = "Ext. " + std::to_string(i + 1);
  m_plcText = "Kesto PLC";
  m_plcCaption = multiple ? "CPU" : "Kesto PLC";
}

void CKestoUpDownDlg::ShowPresent(std::uint32_t present, const std::array<std::uint16_t, 8>& words) {
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    SelectButton& b = m_buttons[i];
    const std::string text = KestoModuleText(words[i]);
    if ((present >> i & 1u) != 0 && !text.empty()) {
      b.model = text;
      b.enabled = true;
      b.bitmap = 176;
    } else {
      b.model.clear();
      b.enabled = false;
      b.bitmap = 0;
    }
  }
}

bool CKestoUpDownDlg::OnInitDialog() {
  // The query is expected to fill these words, which ShowPresent reads below; clearing them first
  // keeps words of an earlier query from being shown.
  m_project.areas.KestoModuleTypes().fill(0);
  std::uint32_t present = m_project.routes ? m_project.routes->Plc().QueryPresentModules() : 0;
  present &= 0xFFu;
  if (present == 0) {
    m_project.notifier->Message(kSelMsgNoModule);
    return false;
  }
  m_plcText = GetKestoModelName(m_project.areas.KestoModelCode());
  ShowPresent(present, m_project.areas.KestoModuleTypes());
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].enabled) {
      // m_radio counts down from Ext. 8: button index 2, Ext. 3, gives 5, and OnOK turns it back
      // with 8 - 5 = 3.
      m_radio = 7 - static_cast<int>(i);
      Choose(static_cast<int>(i));
      break;
    }
  }
  return true;
}

bool CKestoUpDownDlg::OnOK() {
  if (!OkEnabled()) return false;
  for (std::size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i].checked) m_radio = 7 - static_cast<int>(i);
  }
  m_extension = 8 - m_radio;
  return true;
}

// Borrows the shared module words for the query: it saves them with the model code, clears them,
// copies the recognised results to m_modules and puts both back. Bits 0b101 with a known word only
// at index 0 return 0b001. Without routes it returns 0.
std::uint32_t CKestoUpDownDlg1::QueryPresentModules() {
  m_modules.fill(0);
  TransferRoutes* routes = m_project.routes;
  if (routes == nullptr) return 0;
  const std::array<std::uint16_t, 8> keptWords = m_project.areas.KestoModuleTypes();
  const std::int32_t keptModel = m_project.areas.KestoModelCode();
  m_project.areas.KestoModuleTypes().fill(0);
  const std::uint32_t bits = routes->Plc().QueryPresentModules() & 0xFFu;
  std::uint32_t present = 0;
  for (std::size_t i = 0; i < 8; ++i) {
    const std::uint16_t word = m_project.areas.KestoModuleTypes()[i];
    if ((bits >> i & 1u) == 0 || KestoModuleText(word).empty()) continue;
    m_modules[i] = word;
    present |= 1u << i;
  }
  m_project.areas.KestoModuleTypes() = keptWords;
  m_project.areas.KestoModelCode() = keptModel;
  return present;
}

bool CKestoUpDownDlg1::OnInitDialog() {
  m_chosen.fill(0);
  const std::uint32_t present = QueryPresentModules();
  if (present == 0) {
    m_project.notifier->Message(kSelMsgNoModule);
    return false;
  }
  ShowPresent(present, m_modules);
  return true;
}

// Checking a BLX91 extension looks up its project module by extension number, index plus one, and
// warns when either COM port is set to the BACnet slave protocol. The answer is not used, so the
// extension stays checked.
void CKestoUpDownDlg1::AfterClick(int index) {
  const SelectButton& b = m_buttons[static_cast<std::size_t>(index)];
  if (!b.checked || m_modules[static_cast<std::size_t>(index)] != comm::slots::kSlotWordBlx91) return;
  const int module = m_project.records.Modules().FindBySlot(index + 1);
  const BLXCOM* m = module >= 0 ? m_project.records.Modules().Get(module) : nullptr;
  if (m == nullptr) return;
  if (m->params.Word(kCom1Protocol) == kSelBacnetSlave || m->params.Word(kCom2Protocol) == kSelBacnetSlave) {
    m_project.notifier->Ask(kSelTextBacnetWarning, Notifier::Buttons::kOk);
  }
}

bool CKestoUpDownDlg1::OnOK() {
  for (std::size_t j = 0; j < 8; ++j) m_chosen[j] = m_buttons[j].checked ? 1 : 0;
  if (CheckedCount() == 0) {
    m_project.notifier->Message(kSelMsgNothingChecked);
    return false;
  }
  return true;
}

}  // namespace blx
