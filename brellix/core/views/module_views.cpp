/*
 * Shows the communication modules in four views: the module list, the project summary, the
 * protocols of one module and the parameters of one port. Settings live as numeric codes in a
 * module's parameter registers; rows turn a code into text by its position in a choice list, and
 * OnCombo turns the text back the same way. The summary caches its rows in RecordCount, which
 * therefore has to run before Row. In the port view RowFields decides which parameter stands on
 * which row, and RecordCount, Row and OnCombo all go through it.
 */
#include "brellix/core/views/module_views.h"

#include <cstdio>
#include <cstdlib>

namespace blx::views {
namespace {

// The position of a text in a list, -1 when absent.
int Find(const std::vector<std::string>& list, const std::string& text) {
  // The first match counts. Callers use the position as the code to store, so -1 has to be caught
  // before anything is written.
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i] == text) return static_cast<int>(i);
  return -1;
}

// A drop-down cell showing a code's entry; a code outside the list shows the code.
ListCell Choice(const std::vector<std::string>& list, int code) {
  // With two entries, code 1 shows the second entry and code 5 shows "5", so an unexpected
  // register value stays visible. The choices are offered either way.
  ListCell cell{code >= 0 && code < static_cast<int>(list.size()) ? list[code] : Format("%d", code)};
  cell.choices = list;
  return cell;
}

std::vector<std::string> Protocols(const ModuleCatalogue& catalogue) {
  return std::vector<std::string>(catalogue.PortProtocols().begin(), catalogue.PortProtocols().end());
}

std::string ModelName(int series, int model) {
  static const char* const kNames[3][2] = {
      {"KQ-91", "KQ-90"}, {"Orunel62BLX-7Q", "Orunel67BLX-7Q"}, {"Ilkara38BLX-Q", nullptr}};
  // The range tests have to come before the table is read. The null entry marks a model number the
  // third family lacks; it gives an empty name like any number out of range, and Row then leaves
  // the firmware blank as well.
  if (series < 0 || series > 2 || model < 0 || model > 1 || !kNames[series][model]) return {};
  return kNames[series][model];
}

std::string Firmware(int series, std::uint32_t version) {
  // Only the low 16 bits count, and they are printed as hexadecimal digits. 0x0123 becomes "1.23"
  // on Kesto; on the other families the same value is split by half bytes into "00.12.03".
  const unsigned major = (version >> 8) & 0xFF, minor = version & 0xFF;
  char text[32];
  if (series == kKesto) std::snprintf(text, sizeof text, "%x.%02x", major, minor);
  else std::snprintf(text, sizeof text, "%02x.%x%x.%02x", major >> 4, major & 0xF, minor >> 4, minor & 0xF);
  return text;
}

// The order here is the order of the dialog's mapping fields. Edit reads and writes through the
// same index, so entries may not be moved without moving the dialog's fields too.
constexpr int kMappingRegisters[8] = {kMapI1Start, kMapI1Start + 1, kMapI2Start, kMapI2Start + 1,
                                      kMapO1Start, kMapO1Start + 1, kMapO2Start, kMapO2Start + 1};

}  // namespace

// The position in this list is the code kept in the baud register: "9600" is code 3. Inserting or
// reordering entries would change the meaning of stored values.
const std::vector<std::string>& BaudRateTexts() {
  static const std::vector<std::string> list{"1200",  "2400",  "4800",   "9600",   "19200", "38400",
                                             "57600", "76800", "115200", "230400", "460800"};
  return list;
}

// The position is the stored format code here too, so "8, Even, 1" is code 6. Entries may only be
// added at the end.
const std::vector<std::string>& FormatTexts() {
  static const std::vector<std::string> list{"7, Even, 1", "7, Even, 2", "7, Odd, 1",  "7, Odd, 2",
                                             "7, None, 1", "7, None, 2", "8, Even, 1", "8, Even, 2",
                                             "8, Odd, 1",  "8, Odd, 2",  "8, None, 1", "8, None, 2"};
  return list;
}

const std::vector<std::string>& StationTexts() {
  static const std::vector<std::string> list = [] {
    std::vector<std::string> texts;
    // Entry 0 is the text "1", so a station number is one more than its position. The port view
    // makes up for this in both directions.
    for (int i = 1; i <= 247; ++i) texts.push_back(std::to_string(i));
    return texts;
  }();
  return list;
}

// --- Module list

std::vector<ColumnSpec> CViewBLXCOMList::Columns() {
  std::vector<ColumnSpec> c{{0, "*", 30}, {114, "BLX No.", 70}, {115, "Name", 190}};
  switch (m_parts.records.Family()) {
    case kKesto:
      c.insert(c.end(), {{116, "Left-side module No.", 120}, {216, "BLX Type", 120}, {77, "Firmware version", 100}});
      break;
    case kOrunel:
      c.insert(c.end(),
               {{95, "Rack", 60}, {96, "Slot", 60}, {216, "BLX Type", 120}, {244, "Firmware version", 120}});
      break;
    case kIlkara: c.insert(c.end(), {{96, "Slot", 60}, {216, "BLX Type", 120}, {244, "Firmware version", 120}}); break;
    default:
      // Zero widths hide the three common columns when the family is unknown.
      for (ColumnSpec& column : c) column.width = 0;
  }
  return c;
}

bool CViewBLXCOMList::Row(int i, std::vector<ListCell>& cells) {
  const BLXCOM* m = m_parts.records.Modules().Get(i);
  if (!m) return false;
  cells = {NumberCell(i + 1), {FieldText(m->Name)}};
  const int series = m_parts.records.Family();
  const std::string model = ModelName(series, m->Model);
  // Without a known model the version has no agreed form, so the firmware cell is left empty too.
  const ListCell modelCell{model}, firmware{model.empty() ? "" : Firmware(series, m->FwVersion)};
  switch (series) {
    case kKesto:
    case kIlkara: cells.insert(cells.end(), {NonZeroCell(m->Slot), modelCell, firmware}); break;
    case kOrunel:
      // On this family the slot is stored one higher than it is shown, so a stored 1 appears as 0;
      // a stored 0 leaves the cell blank. The other two families show the stored number.
      cells.insert(cells.end(), {NonZeroCell(m->Rack), m->Slot ? NumberCell(m->Slot - 1) : ListCell{}, modelCell, firmware});
      break;
    default: break;
  }
  return true;
}

bool CViewBLXCOMList::BelowLimit() {
  // One module fits each position, and an unknown family has no positions, so nothing can be added
  // there.
  return m_parts.records.Modules().Count() < PositionLimit(m_parts.records, m_parts.slots, 1);
}

WindowChange CViewBLXCOMList::Delete(const std::vector<int>& rows) {
  return DeleteRowsAndRebuild(rows, [this](int i) { m_parts.records.Modules().Delete(i); });
  return {};
}

WindowChange CViewBLXCOMList::Edit(int row, ViewDialogs& dialogs) {
  // Modules of this family open no dialog, so a double click leaves them unchanged.
  if (m_parts.records.Family() == kIlkara) return {};
  BLXCOM* m = m_parts.records.Modules().Get(row);
  if (!m) return {};
  BLXParamData data;
  data.index = row;
  data.series = m_parts.records.Family();
  if (m_parts.records.Family() == kKesto) data.leftSideNo = m->Slot;
  else data.rack = m->Rack, data.slot = m->Slot - 1;
  data.name = m_parts.records.Modules().Name(row);
  // The fields come in pairs: the first of each is padded to four digits and the second is not, so
  // a value of 40 reads "0040" in one and "40" in the other.
  for (int k = 0; k < 8; ++k) data.mapping[k] = Format(k % 2 ? "%d" : "%04d", m->params.Word(kMappingRegisters[k]));
  data.networkNumber = Format("%d", static_cast<int>(m->params.DWord(kBacnetNetworkWord)));
  data.model = m->Model;
  data.firmware = m->FwVersion;
  if (!dialogs.BLXParam(data)) return {};
  if (m_parts.records.Family() == kKesto) {
    m->Slot = data.leftSideNo;
  } else {
    m->Rack = data.rack;
    m->Slot = data.slot;
  }
  // The BACnet map belongs to the module by having the same row index, not by a stored link. It
  // has to follow the module's new position.
  if (BACnet* map = m_parts.records.BACnets().Get(row)) {
    map->Rack = m->Rack;
    map->Slot = m->Slot;
  }
  // Base 10 is given explicitly because the padded fields may begin with zeros: "0040" has to read
  // as 40 and not as an octal number.
  for (int k = 0; k < 8; ++k)
    m->params.SetWord(kMappingRegisters[k], static_cast<std::uint16_t>(std::strtoul(data.mapping[k].c_str(), nullptr, 10)));
  m->params.SetDWord(kBacnetNetworkWord, static_cast<std::uint32_t>(std::strtoul(data.networkNumber.c_str(), nullptr, 10)));
  m->Model = static_cast<std::uint16_t>(data.model);
  m->FwVersion = data.firmware;
  // A refused name leaves the old one in place, while the position, registers, model and firmware
  // written above stay changed.
  if (!m_parts.records.Modules().Rename(row, data.name)) m_parts.notifier.Message(5);
  m_parts.side.SetModifiedFlag();
  return TreeMadeAnew();
}

// --- Project summary

std::vector<ColumnSpec> CBrellixView::Columns() {
  // The headers have to match the cells that RecordCount builds for the same family. Ilkara has no
  // port columns, so its rows end with the group list.
  switch (m_parts.records.Family()) {
    case kKesto:
      return {{0, "*", 30},          {19, "Left-side module No.", 120}, {51, "BLX COM Setting", 130},
              {178, "Group List", 130}, {0, "COM1", 150},               {0, "COM2", 150}};
    case kOrunel:
      return {{0, "*", 30},        {95, "Rack", 50},           {96, "Slot", 50}, {51, "BLX COM Setting", 130},
              {178, "Group List", 130}, {0, "COM1", 150}, {0, "COM2", 150}};
    case kIlkara: return {{0, "*", 30}, {96, "Slot", 50}, {51, "BLX COM Setting", 130}, {178, "Group List", 130}};
    default: return {{0, "*", 0}};
  }
}

// Builds the whole table anew and returns its size. Row merely copies from it, so changed records
// show up after the next call here.
int CBrellixView::RecordCount() {
  m_rows.clear();
  const std::string notSet = UiTextOr(m_parts.notifier, 120, "Not Set");
  const std::string sequenceText = UiTextOr(m_parts.notifier, 217, "Sequence");
  const std::vector<std::string> protocols = Protocols(m_parts.catalogue);
  const int series = m_parts.records.Family();
  // A negative index means that no group list sits at the module's position; the cell then says so
  // in a warning colour.
  auto groupListCell = [&](int found) {
    return found >= 0 ? ListCell{m_parts.records.GroupLists().Name(found)} : ListCell{notSet, kRed, kWhite};
  };
  // A port's cell from its protocol and the record bound to it.
  auto portCell = [&](const BLXCOM& m, int port, int modAdv, int sequence) -> ListCell {
    // The protocol decides which binding matters: 0 shows the Modbus-advanced set, 1 shows the
    // sequence, and 2 shows its name alone. Both indices are passed in, but the one that does not
    // fit the protocol is ignored.
    const int protocol = m.params.Word(port == 1 ? kCom1Protocol : kCom2Protocol);
    // A code the catalogue does not list, or one above 2, gives a blank cell; the check also keeps
    // the index below within the list.
    if (protocol >= static_cast<int>(protocols.size()) || protocol > 2) return {};
    const std::string name = protocols[protocol];
    if (protocol == 0) {
      if (modAdv >= 0) return {name + " (" + m_parts.records.ModbusAdvances().Name(modAdv) + ")"};
      return {name + " (" + notSet + ")", kRed, kWhite};
    }
    if (protocol == 1) {
      if (sequence >= 0) return {name + " (" + m_parts.records.Sequences().Name(sequence) + ")"};
      return {name + " (" + sequenceText + notSet + ")", kRed, kWhite};
    }
    return {name};
  };
  if (series == kKesto) {
    // Positions without a module are skipped, so row numbers are not position numbers: modules at
    // 2 and 5 give rows 0 and 1.
    for (int n = 1; n <= 8; ++n) {
      const BLXCOM* m = m_parts.records.Modules().Get(m_parts.records.Modules().FindBySlot(n));
      if (!m) continue;
      m_rows.push_back({NumberCell(n),
                        {FieldText(m->Name)},
                        groupListCell(m_parts.records.GroupLists().FindBySlot(n)),
                        portCell(*m, 1, m_parts.records.ModbusAdvances().FindBySlot(n, 1),
                                 m_parts.records.Sequences().FindBySlot(n, 1)),
                        portCell(*m, 2, m_parts.records.ModbusAdvances().FindBySlot(n, 2),
                                 m_parts.records.Sequences().FindBySlot(n, 2))});
    }
  } else if (series == kOrunel) {
    for (int r = 1; r <= 8; ++r) {
      // Racks count from 1 while the array of types counts from 0. The type gives the number of
      // slots to search; a rack with none adds no rows.
      const int slots = GetRackSlotCount(m_parts.hw.rackTypes[static_cast<std::size_t>(r - 1)]);
      for (int s = 1; s <= slots; ++s) {
        const BLXCOM* m = m_parts.records.Modules().Get(m_parts.records.Modules().FindByPosition(r, s, 0));
        if (!m) continue;
        m_rows.push_back({NumberCell(r),
                          NumberCell(s - 1),
                          {FieldText(m->Name)},
                          groupListCell(m_parts.records.GroupLists().FindByPosition(r, s, 0)),
                          portCell(*m, 1, m_parts.records.ModbusAdvances().FindByPosition(r, s, 1, 0),
                                   m_parts.records.Sequences().FindByPosition(r, s, 1, 0)),
                          portCell(*m, 2, m_parts.records.ModbusAdvances().FindByPosition(r, s, 2, 0),
                                   m_parts.records.Sequences().FindByPosition(r, s, 2, 0))});
      }
    }
  } else if (series == kIlkara) {
    // The single rack is number 1. Slots are shown as they are stored, without the lowering used
    // for Orunel.
    for (int s = 1; s <= 32; ++s) {
      const BLXCOM* m = m_parts.records.Modules().Get(m_parts.records.Modules().FindByPosition(1, s, 0));
      if (!m) continue;
      m_rows.push_back(
          {NumberCell(s), {FieldText(m->Name)}, groupListCell(m_parts.records.GroupLists().FindByPosition(1, s, 0))});
    }
  }
  return static_cast<int>(m_rows.size());
}

bool CBrellixView::Row(int i, std::vector<ListCell>& cells) {
  // The table is empty until RecordCount has run, so a row asked for earlier is reported as
  // missing.
  if (i < 0 || i >= static_cast<int>(m_rows.size())) return false;
  cells = m_rows[i];
  return true;
}

// --- Protocols of a module

std::vector<ColumnSpec> CViewBLXCOM::Columns() {
  return {{0, "*", 30}, {20, "Communication Parmeters", 230}, {0, "COM1", 140}, {0, "COM2", 140}};
}

// The one row exists as long as the tree's selected item is a module.
int CViewBLXCOM::RecordCount() { return m_parts.records.Modules().Get(m_parts.selection.item) ? 1 : 0; }

bool CViewBLXCOM::Row(int, std::vector<ListCell>& cells) {
  const BLXCOM* m = m_parts.records.Modules().Get(m_parts.selection.item);
  if (!m) return false;
  const std::vector<std::string> protocols = Protocols(m_parts.catalogue);
  cells = {{UiTextOr(m_parts.notifier, 107, "Protocol")}};
  // COM1 comes before COM2, which puts them in columns 2 and 3. OnCombo relies on that order to
  // choose the register.
  for (int word : {kCom1Protocol, kCom2Protocol}) {
    const int code = m->params.Word(word);
    // Kesto and Orunel get drop-down cells. Ilkara keeps just the text, so its protocol can be
    // read but not chosen, and an unknown family gets blank cells.
    if (m_parts.records.Family() == kKesto || m_parts.records.Family() == kOrunel)
      cells.push_back(Choice(protocols, code));
    else if (m_parts.records.Family() == kIlkara) cells.push_back(Choice(protocols, code).text);
    else cells.emplace_back();
  }
  return true;
}

void CViewBLXCOM::OnCombo(int row, int column, const std::string& text) {
  BLXCOM* m = m_parts.records.Modules().Get(m_parts.selection.item);
  if (!m) return;
  // A text that is not among the protocols gives -1, and the register then keeps its value.
  const int code = Find(Protocols(m_parts.catalogue), text);
  if (row == 0 && (column == 2 || column == 3) && code >= 0)
    m->params.SetWord(column == 2 ? kCom1Protocol : kCom2Protocol, static_cast<std::uint16_t>(code));
  m_parts.side.SetModifiedFlag();
}

// --- Parameters of one port

ViewTraits CViewBLXCOMPort::Traits() const {
  // The port chooses the node type and the icon. The two zeros mean no create command and no
  // clipboard; the flags after them allow neither moves nor deletes and ask for single selection.
  return {m_port == 1 ? 3 : 4, 1952, m_port == 1 ? 234 : 235, 0, 0, false, false, true};
}

int CViewBLXCOMPort::Register(int port, Field field) {
  // COM2's registers follow COM1's by 10 (transfer mode and retry count by 20).
  static const int kCom1[] = {kCom1Station, kCom1Protocol, kCom1Baud, kCom1Format, kCom1Timeout, 5, 6, 50, kCom1Retry};
  const int offset = field == kMode || field == kRetry ? 20 : 10;
  return kCom1[field] + (port == 2 ? offset : 0);
}

std::vector<ColumnSpec> CViewBLXCOMPort::Columns() {
  // The labels column shows every row's whole label.
  ColumnSpec labels{20, "Communication Parmeters", 230};
  labels.fitsCells = true;
  return {{0, "*", 30}, labels, {0, m_port == 1 ? "COM1" : "COM2", 260, true}};
}

BLXCOM* CViewBLXCOMPort::Module() {
  // Port parameters are shown for Kesto alone. On another family this null makes RowFields empty,
  // and the list then has no rows.
  if (m_parts.records.Family() != kKesto) return nullptr;
  return m_parts.records.Modules().Get(m_parts.selection.item);
}

std::vector<CViewBLXCOMPort::Field> CViewBLXCOMPort::RowFields() {
  const BLXCOM* m = Module();
  if (!m) return {};
  // The order of each list is the order of the rows. OnEdit depends on the first one, where row 4
  // is the timeout, row 5 the delay and row 7 the retry count, so changing it means changing the
  // numbers there. An unknown protocol shows no rows.
  switch (m->params.Word(Register(m_port, kProtocol))) {
    case 0: return {kStation, kBaud, kFormat, kPhysical, kTimeout, kDelay, kMode, kRetry};
    case 1: return {kBaud, kFormat, kPhysical};
    case 2: return {kStation, kBaud, kPhysical};
    default: return {};
  }
}

int CViewBLXCOMPort::RecordCount() { return static_cast<int>(RowFields().size()); }

bool CViewBLXCOMPort::Row(int i, std::vector<ListCell>& cells) {
  const std::vector<Field> fields = RowFields();
  if (i < 0 || i >= static_cast<int>(fields.size())) return false;
  // This cannot be null here: without a module RowFields is empty, and the range check has already
  // returned.
  const BLXCOM* m = Module();
  const bool bacnet = m->params.Word(Register(m_port, kProtocol)) == 2;
  static const std::vector<std::string> kModes{"ASCII", "RTU"}, kPhysicals{"RS-485", "RS-422"};
  const Field field = fields[i];
  const int value = m->params.Word(Register(m_port, field));
  ListCell cell;
  std::string label;
  switch (field) {
    case kStation:
      label =
          bacnet ? UiTextOr(m_parts.notifier, 198, "BACnet MAC Address") : UiTextOr(m_parts.notifier, 106, "Slave ID");
      // Stations are stored from 1 but listed from 0, so station 5 is looked up at position 4.
      cell = Choice(StationTexts(), value - 1);
      // Choice was given the number less one, so outside the list it would print the wrong one: a
      // stored 0 would read "-1". The stored number is put back.
      if (value < 1 || value > 247) cell.text = Format("%d", value);
      break;
    case kBaud: label = UiTextOr(m_parts.notifier, 108, "Baudrate"), cell = Choice(BaudRateTexts(), value); break;
    case kFormat:
      label = UiTextOr(m_parts.notifier, 109, "Format (Data Length, Parity, Stop Bits)"),
      cell = Choice(FormatTexts(), value);
      break;
    case kPhysical: label = UiTextOr(m_parts.notifier, 110, "Physical Type"), cell = Choice(kPhysicals, value); break;
    case kMode: label = UiTextOr(m_parts.notifier, 173, "Transfer Mode"), cell = Choice(kModes, value); break;
    case kTimeout: label = UiTextOr(m_parts.notifier, 111, "Communication Timeout (1-65535 ms)"); break;
    case kDelay: label = UiTextOr(m_parts.notifier, 112, "Transmitter Delay (0-65535 ms)"); break;
    case kRetry: label = UiTextOr(m_parts.notifier, 175, "Communication Retry Times (0-255)"); break;
    default: break;
  }
  // These three have no choice list; they are typed in and checked by OnEdit.
  if (field == kTimeout || field == kDelay || field == kRetry) {
    cell.text = Format("%d", value);
    cell.editable = true;
  }
  // The label goes to column 1 and the value to column 2, the column that OnCombo checks before
  // storing.
  cells = {{label}, cell};
  return true;
}

void CViewBLXCOMPort::OnCombo(int row, int column, const std::string& text) {
  BLXCOM* m = m_parts.records.Modules().Get(m_parts.selection.item);
  if (!m) return;
  // The fields follow the protocol set at this moment, so the row number is resolved just as Row
  // did. For a family other than Kesto the list is empty and nothing is stored.
  const std::vector<Field> fields = RowFields();
  if (column == 2 && row >= 0 && row < static_cast<int>(fields.size())) {
    static const std::vector<std::string> kModes{"ASCII", "RTU"}, kPhysicals{"RS-485", "RS-422"};
    const Field field = fields[row];
    int code = -1;
    switch (field) {
      // Adding one turns position 11 into station 12. It also turns the -1 of an unknown text into
      // 0, which the test below has to refuse separately.
      case kStation: code = Find(StationTexts(), text) + 1; break;
      case kBaud: code = Find(BaudRateTexts(), text); break;
      case kFormat: code = Find(FormatTexts(), text); break;
      case kPhysical: code = Find(kPhysicals, text); break;
      case kMode: code = Find(kModes, text); break;
      default: break;
    }
    // For the other fields 0 is a proper code, such as "1200" for the baud rate, so 0 is refused
    // for the station alone.
    if (code >= 0 && !(field == kStation && code == 0))
      m->params.SetWord(Register(m_port, field), static_cast<std::uint16_t>(code));
  }
  m_parts.side.SetModifiedFlag();
}

// The text is stored only after it passes two tests, digits and then range, each with its own
// message. A refused text leaves the register as it was and returns false.
bool CViewBLXCOMPort::OnEdit(int row, int column, const std::string& text) {
  BLXCOM* m = m_parts.records.Modules().Get(m_parts.selection.item);
  if (!m) return false;
  const int protocol = m->params.Word(Register(m_port, kProtocol));
  bool accepted = false;
  // Only the number rows of a Modbus port are edited (rows 4, 5 and 7).
  if (m_parts.records.Family() == kKesto && (protocol == 0 || protocol == 1) && (row == 4 || row == 5 || row == 7)) {
    const Field field = row == 4 ? kTimeout : row == 5 ? kDelay : kRetry;
    // A sign, space or decimal point fails this test and brings message 84. Empty text passes and
    // later reads as 0, which is too low for the timeout but within range for the delay and the
    // retry count.
    bool digits = true;
    for (char c : text) digits = digits && c >= '0' && c <= '9';
    // More than 6 digits is out of every range; stop before the number overflows.
    const long value = digits ? (text.size() > 6 ? 1000000 : std::strtol(text.c_str(), nullptr, 10)) : 0;
    // The timeout may not be 0, while the other two may. A retry count of 256 is refused with
    // message 72, and a timeout of 70000 with message 37, so the cast to 16 bits below cannot cut
    // a value off.
    const long low = field == kTimeout ? 1 : 0, high = field == kRetry ? 255 : 65535;
    if (!digits) {
      m_parts.notifier.Message(84);
    } else if (value < low || value > high) {
      m_parts.notifier.Message(field == kTimeout ? 37 : field == kDelay ? 38 : 72);
    } else {
      if (column == 2) m->params.SetWord(Register(m_port, field), static_cast<std::uint16_t>(value));
      accepted = true;
    }
  }
  m_parts.side.SetModifiedFlag();
  return accepted;
}

}  // namespace blx::views
