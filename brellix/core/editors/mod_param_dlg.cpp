/*
 * Drives two edit dialogs that place a module, a group list, a sequence or an item set on the
 * hardware. The caller presets the public members, OnInitDialog builds the choice lists from them
 * and from the free positions, the OnSelchange methods rebuild the lists that depend on a choice,
 * and OnOK turns the chosen texts back into members. The product series decides what a position
 * is: an extension number, or a rack with a slot. Slots appear both as 0-based indexes and as
 * index + 1, so each conversion between list text, member and lookup matters.
 */
#include "brellix/core/editors/mod_param_dlg.h"

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <functional>

#include "brellix/core/services.h"
#include "common/core/text/parse_hex.h"

namespace blx {

namespace {

constexpr int kParamMsgNoPosition = 80;
constexpr int kParamMsgMappingRange = 58;
constexpr int kParamMsgMappingQuantity = 59;
constexpr int kParamMsgNetwork = 82;
// The highest network number OK accepts; 4194304 is refused.
constexpr long long kParamNetworkTop = 4194303;
// Same order as the address and quantity arrays, so OnOK can name a failing row by its index.
constexpr const char* kParamRowNames[4] = {"I1 => D", "I2 => D", "O1 <= D", "O2 <= D"};

// The built-in text steps in when the notifier has none for the id. The notifier is used unchecked
// and must not be null.
std::string ParamUiText(Notifier* notifier, int id, const char* builtIn) {
  std::string text = notifier->UiText(id);
  return text.empty() ? std::string(builtIn) : text;
}

// Writes the version as hex digits: 0x0123 is "1.23" for kKesto, and 0x1234 is "1.23.4" otherwise.
// The two-digit padding matters because OnOK drops the dots and parses the rest: 0x0105 must read
// "1.05", as "1.5" would come back as 0x15.
std::string ParamVersionText(int series, std::uint16_t v) {
  char text[16];
  if (series == kKesto) {
    std::snprintf(text, sizeof text, "%x.%02x", v >> 8, v & 0xFFu);
  } else {
    std::snprintf(text, sizeof text, "%x.%x%x.%x", v >> 12 & 0xFu, v >> 8 & 0xFu, v >> 4 & 0xFu, v & 0xFu);
  }
  return text;
}

}  // namespace

// The lists are created here because the other methods reach them with at(), which throws for an
// id that is not in the map. The slot controls stay hidden until OnInitDialog finds a series with
// racks.
CBLXParamDlg::CBLXParamDlg(const Parts& project) : m_project(project), m_series(project.records.Family()) {
  for (int id : {kModel, kFirmware, kPosition, kSlot}) m_lists[id];
  for (int id : {kSlotLabel, kSlot}) m_shown[id] = false;
}

// Picks the first exact match; without one the list is left with no selection.
void CBLXParamDlg::SelectText(CommSetList& list, const std::string& text) {
  list.selection = -1;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    if (list.entries[i] == text) {
      list.selection = static_cast<int>(i);
      return;
    }
  }
}

void CBLXParamDlg::OnInitDialog() {
  CommSetList& position = m_lists.at(kPosition);
  CommSetList& slot = m_lists.at(kSlot);
  if (m_series == kKesto) {
    m_positionLabel = ParamUiText(m_project.notifier, 19, "Extension");
    position.entries = {""};
    for (int e = 1; e <= 8; ++e) {
      // The module's own extension is offered although it is occupied, otherwise the current
      // position could not be kept. The summary is indexed from 0, the extension from 1.
      if (e == m_nExtension || m_project.slots.KestoSlotSummary(0)[static_cast<std::size_t>(e - 1)].empty()) {
        position.entries.push_back(std::to_string(e));
      }
    }
    SelectText(position, std::to_string(m_nExtension));
  } else if (m_series == kOrunel) {
    m_positionLabel = ParamUiText(m_project.notifier, 95, "Rack");
    m_shown[kSlotLabel] = m_shown[kSlot] = true;
    // A module that already has a place shows just that rack and slot, both locked. The slot text
    // is the 0-based index, as in the list OnSelchangeRack builds.
    if (m_nRack != 0 && m_nSlot != -1) {
      position.entries = {std::to_string(m_nRack)};
      slot.entries = {std::to_string(m_nSlot)};
      position.selection = slot.selection = 0;
      position.enabled = slot.enabled = false;
    } else {
      for (int r = 1; r <= 8; ++r) {
        const std::int32_t type = m_project.hw.rackTypes[static_cast<std::size_t>(r - 1)];
        if (type == -1) continue;
        bool free = false;
        // One used slot with an empty summary is enough to offer the rack. hw.Slot counts racks
        // and slots from 0, RackSlotSummary from 1, hence r - 1 with s but r with s + 1.
        for (int s = 0; s < GetRackSlotCount(type) && !free; ++s) {
          free = m_project.hw.Slot(r - 1, s).used == 1 && m_project.slots.RackSlotSummary(r, s + 1, 0).empty();
        }
        if (free) position.entries.push_back(std::to_string(r));
      }
    }
  }
  const BLXCOM* module = m_project.records.Modules().Get(m_nModuleIndex);
  // Protocol value 2 on either port enables the object button; the network number also needs the
  // kKesto series.
  const bool bacnet = module != nullptr && (module->params.Word(kCom1Protocol) == 2 ||
                                            module->params.Word(kCom2Protocol) == 2);
  m_enabled[kObjectEdit] = bacnet;
  m_shown[kNetworkLabel] = m_shown[kNetwork] = bacnet && m_series == kKesto;

  CommSetList& models = m_lists.at(kModel);
  CommSetList& firmware = m_lists.at(kFirmware);
  models.entries = m_project.catalogue.ModelList(m_series);
  // An index outside the catalogue's list selects nothing instead of pointing past its end.
  models.selection = m_nModelIndex >= 0 && m_nModelIndex < static_cast<int>(models.entries.size()) ? m_nModelIndex : -1;
  // Firmware choices are loaded for these model indexes only; for others the firmware list stays
  // empty.
  const bool listed = (m_series == kKesto && (m_nModelIndex == 0 || m_nModelIndex == 1)) ||
                      (m_series == kOrunel && m_nModelIndex == 0);
  if (m_series == kOrunel) models.enabled = firmware.enabled = false;
  if (listed) {
    firmware.entries = m_project.catalogue.FirmwareList(m_series, m_nModelIndex);
    const std::string version = ParamVersionText(m_series, m_wFirmware);
    SelectText(firmware, version);
    if (firmware.selection < 0) {
      // A version the list does not know stays choosable, so OK keeps it.
      firmware.entries.push_back(version);
      firmware.selection = static_cast<int>(firmware.entries.size()) - 1;
    }
  }
}

// Lists the free slots of the chosen rack by 0-based index. The old slot choice is dropped first,
// since it belonged to another rack, and an empty rack text reads as 0 and leaves the list empty.
void CBLXParamDlg::OnSelchangeRack() {
  if (m_series != kOrunel) return;
  const int r = std::atoi(m_lists.at(kPosition).Text().c_str());
  CommSetList& slot = m_lists.at(kSlot);
  slot.entries.clear();
  slot.selection = -1;
  if (r < 1 || r > 8) return;
  const int slots = GetRackSlotCount(m_project.hw.rackTypes[static_cast<std::size_t>(r - 1)]);
  for (int s = 0; s < slots; ++s) {
    if (m_project.hw.Slot(r - 1, s).used == 1 && m_project.slots.RackSlotSummary(r, s + 1, 0).empty()) {
      slot.entries.push_back(std::to_string(s));
    }
  }
}

// The firmware list depends on the model, so it is rebuilt and its first entry selected. A model
// other than 0 or 1 leaves it empty with no selection.
void CBLXParamDlg::OnSelchangeModel() {
  if (m_series != kKesto) return;
  const int model = m_lists.at(kModel).selection;
  CommSetList& firmware = m_lists.at(kFirmware);
  firmware.entries.clear();
  if (model == 0 || model == 1) firmware.entries = m_project.catalogue.FirmwareList(kKesto, model);
  firmware.selection = firmware.entries.empty() ? -1 : 0;
}

// Works from the list texts, not from the earlier member values, so pressing OK again after a
// refusal does not add 1 to the slot twice. The name is cut to its limit before the checks.
bool CBLXParamDlg::OnOK() {
  Notifier& notifier = *m_project.notifier;
  if (m_strName.size() > kNameLimit) m_strName.resize(kNameLimit);
  const std::string positionText = m_lists.at(kPosition).Text();
  if (m_series == kOrunel) {
    const std::string slotText = m_lists.at(kSlot).Text();
    if (positionText.empty()) {
      notifier.Message(kParamMsgNoPosition, "Rack");
      return false;
    }
    if (slotText.empty()) {
      notifier.Message(kParamMsgNoPosition, "Slot");
      return false;
    }
    m_nRack = std::atoi(positionText.c_str());
    m_nSlot = std::atoi(slotText.c_str()) + 1;
  } else if (m_series == kKesto) {
    // An empty position text reads as 0, meaning no extension.
    m_nExtension = std::atoi(positionText.c_str());
  }
  for (std::size_t row = 0; row < 4; ++row) {
    const long long a = std::atoll(m_strAddress[row].c_str());
    const long long q = std::atoll(m_strQuantity[row].c_str());
    // The mapping may end at 9999 at the latest: address 9990 with quantity 10 passes, with
    // quantity 11 it is refused. Empty fields count as 0. This check runs before the quantity
    // check, so 9950 with 200 reports the range.
    if (a + q > 10000) {
      notifier.Message(kParamMsgMappingRange, kParamRowNames[row], "9999");
      return false;
    }
    if (q > 100) {
      notifier.Message(kParamMsgMappingQuantity, kParamRowNames[row]);
      return false;
    }
  }
  // Checked for each series, even where the field is hidden; an empty text counts as 0 and passes.
  if (std::atoll(m_strNetwork.c_str()) > kParamNetworkTop) {
    notifier.Message(kParamMsgNetwork);
    return false;
  }
  m_nModelIndex = m_lists.at(kModel).selection;
  const std::string version = m_lists.at(kFirmware).Text();
  std::string digits;
  // Reverses ParamVersionText: "1.23.4" becomes "1234" and then 0x1234.
  for (char c : version) {
    if (c != '.') digits += c;
  }
  m_wFirmware = static_cast<std::uint16_t>(ParseHexText(digits) & 0xFFFF);
  return true;
}

// Controls without an entry count as shown, so the map holds just the exceptions.
bool CBLXParamDlg::IsShown(int id) const {
  const auto it = m_shown.find(id);
  return it == m_shown.end() || it->second;
}

// For a list control its own flag decides; other controls are enabled unless the map says
// otherwise.
bool CBLXParamDlg::IsEnabled(int id) const {
  if (auto list = m_lists.find(id); list != m_lists.end()) return list->second.enabled;
  const auto it = m_enabled.find(id);
  return it == m_enabled.end() || it->second;
}

}  // namespace blx

namespace blx {

namespace {

void EditSelectText(CommSetList& list, const std::string& text) {
  list.selection = -1;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    if (list.entries[i] == text) {
      list.selection = static_cast<int>(i);
      return;
    }
  }
}

// An empty text gives 0, the value the members use for none.
int EditNumber(const CommSetList& list) { return std::atoi(list.Text().c_str()); }

}  // namespace

// Creates the lists that at() relies on later. Group and slot controls start hidden, and
// OnInitDialog shows them where the series and mode use them.
CModParamDlg::CModParamDlg(const Parts& project) : m_project(project), m_series(project.records.Family()) {
  for (int id : {kPort, kSlot, kPosition, kGroupList}) m_lists[id];
  for (int id : {kGroupLabel, kGroupList, kSlotLabel, kSlot}) m_shown[id] = false;
}

bool CModParamDlg::IsShown(int id) const {
  const auto it = m_shown.find(id);
  return it == m_shown.end() || it->second;
}

bool CModParamDlg::IsEnabled(int id) const {
  if (auto list = m_lists.find(id); list != m_lists.end()) return list->second.enabled;
  const auto it = m_enabled.find(id);
  return it == m_enabled.end() || it->second;
}

// Entry 0 is the blank one in the position, slot and port lists once they are filled; a list
// without entries gets no selection.
void CModParamDlg::SelectEmpty(std::initializer_list<int> ids) {
  for (int id : ids) {
    CommSetList& list = m_lists.at(id);
    list.selection = list.entries.empty() ? -1 : 0;
  }
}

// uses[0] is the occupancy text of port 1 and uses[1] that of port 2, empty when free. The item's
// own port stays offered: with m_nComPort 2 and both ports taken, the list is blank and "2".
void CModParamDlg::FillPorts(const std::array<const std::string*, 2>& uses) {
  CommSetList& ports = m_lists.at(kPort);
  ports.entries = {""};
  for (int p = 1; p <= 2; ++p) {
    if (p == m_nComPort || uses[static_cast<std::size_t>(p - 1)]->empty()) ports.entries.push_back(std::to_string(p));
  }
  EditSelectText(ports, std::to_string(m_nComPort));
}

// rack counts from 1, and offset is added to the 0-based slot index to form the text: 0 for
// kOrunel, 1 for kIlkara. Slots are listed when the hardware uses them, occupied or not, and none
// is selected, so callers select afterwards.
void CModParamDlg::FillSlots(int rack, int offset) {
  CommSetList& slots = m_lists.at(kSlot);
  slots.entries = {""};
  slots.selection = -1;
  if (rack < 1 || rack > 8) return;
  const int count = GetRackSlotCount(m_project.hw.rackTypes[static_cast<std::size_t>(rack - 1)]);
  for (int s = 0; s < count; ++s) {
    if (m_project.hw.Slot(rack - 1, s).used == 1) slots.entries.push_back(std::to_string(s + offset));
  }
}

// slotIndex is 0-based to match the texts made with offset 0. The slot must be selected after
// FillSlots, which clears the selection.
void CModParamDlg::SelectRackSlot(int rack, int slotIndex) {
  EditSelectText(m_lists.at(kPosition), std::to_string(rack));
  FillSlots(rack, 0);
  EditSelectText(m_lists.at(kSlot), std::to_string(slotIndex));
}

void CModParamDlg::OnInitDialog() {
  static const int kNameTexts[3] = {45, 36, 205};
  static const char* const kNameBuiltIn[3] = {"Group List Name", "Sequence List Name", "Modbus Advance Name"};
  // A mode outside 0 to 2 is treated as 0 here, which also keeps the text arrays within bounds.
  const int mode = m_nMode >= 0 && m_nMode <= 2 ? m_nMode : 0;
  m_strNameLabel = m_series == kIlkara && mode != 0
                       ? std::string()
                       : ParamUiText(m_project.notifier, kNameTexts[mode], kNameBuiltIn[mode]);
  if (m_series == kKesto) m_strPositionLabel = ParamUiText(m_project.notifier, 19, "Left-side module No.");
  if (m_series == kOrunel) m_strPositionLabel = ParamUiText(m_project.notifier, 95, "Rack");
  if (m_series == kIlkara) m_strPositionLabel = ParamUiText(m_project.notifier, 96, "Slot");
  CommSetList& position = m_lists.at(kPosition);
  CommSetList& groups = m_lists.at(kGroupList);

  if (m_series == kKesto) {
    // text selects the summary to look at, 1 for group lists and 2 and 3 for the two ports; e
    // counts from 1.
    const auto free = [this](int text, int e) {
      return m_project.slots.KestoSlotSummary(text)[static_cast<std::size_t>(e - 1)].empty();
    };
    if (mode == 0) {
      position.entries = {""};
      for (int e = 1; e <= 8; ++e) {
        if (e == m_nExtension || free(1, e)) position.entries.push_back(std::to_string(e));
      }
      EditSelectText(position, std::to_string(m_nExtension));
      m_shown[kPortLabel] = m_shown[kPort] = false;
      return;
    }
    if (mode == 1) {
      m_shown[kGroupLabel] = m_shown[kGroupList] = true;
      // The position follows from the chosen group list through OnSelchangeGroupList, so it is not
      // edited directly.
      position.enabled = false;
      if (!m_project.records.GetSequenceGroupListName(m_nSequenceIndex).empty()) groups.entries.push_back(m_strGroupListName);
      for (int g = 0; g < m_project.records.GroupLists().Count(); ++g) {
        const std::string name = m_project.records.GroupLists().Name(g);
        int bound = 0;
        for (int s = 0; s < m_project.records.Sequences().Count(); ++s)
          bound += m_project.records.GetSequenceGroupListName(s) == name ? 1 : 0;
        // A group list that two sequences already name is not offered. The sequence's own list was
        // added above and remains whatever its count, and the search prevents a second entry for
        // it.
        if (bound < 2 && std::find(groups.entries.begin(), groups.entries.end(), name) == groups.entries.end()) {
          groups.entries.push_back(name);
        }
      }
      EditSelectText(groups, m_strGroupListName);
    }
    position.entries = {""};
    for (int e = 1; e <= 8; ++e) {
      // Either port being free is enough, as FillPorts then offers the free one.
      if (e == m_nExtension || free(2, e) || free(3, e)) position.entries.push_back(std::to_string(e));
    }
    EditSelectText(position, std::to_string(m_nExtension));
    // Has to follow the selection, because it reads the extension back from the list before
    // filling the ports.
    OnSelchangePosition();
    return;
  }

  // Tells whether a used slot of rack r passes the test. The test receives the slot counted from
  // 1, as RackSlotSummary expects, while hw.Slot gets it from 0.
  const auto rackHas = [this](int r, const std::function<bool(int slot)>& test) {
    const int count = GetRackSlotCount(m_project.hw.rackTypes[static_cast<std::size_t>(r - 1)]);
    for (int s = 0; s < count; ++s) {
      if (m_project.hw.Slot(r - 1, s).used == 1 && test(s + 1)) return true;
    }
    return false;
  };
  if (m_series == kOrunel) {
    if (mode == 1) {
      m_shown[kGroupLabel] = m_shown[kGroupList] = true;
      groups.entries = {""};
      for (int g = 0; g < m_project.records.GroupLists().Count(); ++g)
        groups.entries.push_back(m_project.records.GroupLists().Name(g));
      if (!m_strGroupListName.empty()) EditSelectText(groups, m_strGroupListName);
    }
    m_shown[kSlotLabel] = m_shown[kSlot] = true;
    if (mode == 0) m_shown[kPortLabel] = m_shown[kPort] = false;
    position.entries = {""};
    for (int r = 1; r <= 8; ++r) {
      if (m_project.hw.rackTypes[static_cast<std::size_t>(r - 1)] == -1) continue;
      // The item's own rack is kept even when full. Otherwise a slot must be free for a group list
      // in mode 0, or have one of its two ports free in the other modes.
      const bool offered =
          r == m_nRack || rackHas(r, [this, r, mode](int slot) {
            if (mode == 0) return m_project.slots.RackSlotSummary(r, slot, 1).empty();
            return m_project.slots.RackSlotSummary(r, slot, 2).empty() || m_project.slots.RackSlotSummary(r, slot, 3).empty();
          });
      if (offered) position.entries.push_back(std::to_string(r));
    }
    if (m_nRack != 0 && m_nSlot != 0) {
      // m_nSlot holds index + 1 while the texts show the index, so a stored 5 selects "4". The
      // ports are filled afterwards because they depend on both texts.
      SelectRackSlot(m_nRack, m_nSlot - 1);
      if (mode != 0) OnSelchangeSlot();
    }
    return;
  }
  if (m_series == kIlkara && mode == 0) {
    m_shown[kSlotLabel] = false;
    m_shown[kSlot] = true;
    // The rack list is hidden but still filled, since OnOK takes the rack from it and stores a
    // place only if both texts are present.
    for (int id : {kPosition, kPortLabel, kPort}) m_shown[id] = false;
    position.entries = {""};
    if (m_project.hw.rackTypes[0] != -1 &&
        (m_nRack == 1 || rackHas(1, [this](int slot) { return m_project.slots.RackSlotSummary(1, slot, 1).empty(); }))) {
      position.entries.push_back("1");
    }
    if (m_nRack != 0) {
      EditSelectText(position, std::to_string(m_nRack));
      FillSlots(m_nRack, 1);
      // Here the texts are built with offset 1, so m_nSlot matches without conversion.
      EditSelectText(m_lists.at(kSlot), std::to_string(m_nSlot));
    }
  }
}

// Refills what depends on the position: the ports for an extension, the slots for a rack. For
// kKesto in modes 1 and 2 it also writes m_nExtension at once, before OK.
void CModParamDlg::OnSelchangePosition() {
  CommSetList& position = m_lists.at(kPosition);
  if (m_series == kKesto && (m_nMode == 1 || m_nMode == 2)) {
    m_nExtension = EditNumber(position);
    CommSetList& ports = m_lists.at(kPort);
    ports.entries.clear();
    ports.selection = -1;
    if (m_nExtension >= 1 && m_nExtension <= 8) {
      const auto e = static_cast<std::size_t>(m_nExtension - 1);
      FillPorts({&m_project.slots.KestoSlotSummary(2)[e], &m_project.slots.KestoSlotSummary(3)[e]});
    }
  } else if (m_series == kOrunel) {
    FillSlots(EditNumber(position), 0);
  } else if (m_series == kIlkara && m_nMode == 0) {
    FillSlots(EditNumber(position), 1);
  }
}

void CModParamDlg::OnSelchangeSlot() {
  if (m_series != kOrunel && m_series != kIlkara) return;
  const std::string rackText = m_lists.at(kPosition).Text();
  const std::string slotText = m_lists.at(kSlot).Text();
  if (m_nMode == 1 || m_nMode == 2) {
    CommSetList& ports = m_lists.at(kPort);
    ports.entries.clear();
    ports.selection = -1;
    if (!rackText.empty() && !slotText.empty()) {
      // The slot text is the index and the summaries count from 1, so "4" looks up slot 5.
      const int r = std::atoi(rackText.c_str()), s = std::atoi(slotText.c_str()) + 1;
      FillPorts({&m_project.slots.RackSlotSummary(r, s, 2), &m_project.slots.RackSlotSummary(r, s, 3)});
    }
  }
  // Clearing the slot also clears the rack and the port, so no half-chosen place remains on
  // screen.
  if (slotText.empty()) SelectEmpty({kPosition, kPort});
}

// Moves the sequence to the place of the chosen group list. The position is selected first, then
// the matching change method runs to refill the ports from it. An unknown list, or one without a
// rack and slot, resets the choices to blank.
void CModParamDlg::OnSelchangeGroupList() {
  const int g = m_project.records.GroupLists().FindByName(m_lists.at(kGroupList).Text());
  const GroupList* list = g >= 0 ? m_project.records.GroupLists().Get(g) : nullptr;
  if (list == nullptr) {
    SelectEmpty({kPosition, kSlot, kPort});
    return;
  }
  if (m_series == kKesto) {
    // For this series the group list's Slot field holds the extension number, so nothing is
    // subtracted.
    EditSelectText(m_lists.at(kPosition), std::to_string(list->Slot));
    OnSelchangePosition();
  } else if (list->Rack != 0 && list->Slot != 0) {
    SelectRackSlot(list->Rack, list->Slot - 1);
    OnSelchangeSlot();
  } else {
    SelectEmpty({kPosition, kSlot, kPort});
  }
}

bool CModParamDlg::OnOK() {
  if (m_strName.size() > kNameLimit) m_strName.resize(kNameLimit);
  const std::string rackText = m_lists.at(kPosition).Text();
  const std::string slotText = m_lists.at(kSlot).Text();
  // Rack and slot count only together; if one text is missing, both members become 0.
  const bool placed = !rackText.empty() && !slotText.empty();
  if (m_series == kIlkara && m_nMode == 0) {
    m_nRack = placed ? std::atoi(rackText.c_str()) : 0;
    m_nSlot = placed ? std::atoi(slotText.c_str()) : 0;
  } else if (m_series == kOrunel) {
    if (m_nMode == 1) m_strGroupListName = m_lists.at(kGroupList).Text();
    m_nRack = placed ? std::atoi(rackText.c_str()) : 0;
    // Back to index + 1: the text "4" is stored as 5. The kIlkara branch above stores the text
    // unchanged because its list already counts from 1.
    m_nSlot = placed ? std::atoi(slotText.c_str()) + 1 : 0;
    if (m_nMode == 1 || m_nMode == 2) m_nComPort = EditNumber(m_lists.at(kPort));
  } else if (m_series == kKesto) {
    m_nExtension = std::atoi(rackText.c_str());
    m_nComPort = EditNumber(m_lists.at(kPort));
    m_strGroupListName = m_lists.at(kGroupList).Text();
  }
  return true;
}

}  // namespace blx
