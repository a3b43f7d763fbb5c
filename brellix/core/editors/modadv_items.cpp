/*
 * Converts rows of Modbus item sets between their stored numbers and the texts that the lists and
 * the item editor show, and checks those texts. ItemToTexts and TextsToItem are the two
 * directions; the slave notation hangs on the type code: decimal for 0, decimal counted from 1 for
 * 2, hexadecimal otherwise. The code comes from the entry's position in DataTypeList and the
 * device type. CheckItemRanges has to accept the texts before TextsToItem, which cuts numbers to
 * the field widths without checking them.
 */
#include "brellix/core/editors/modadv_items.h"

#include <cstdio>
#include <cstdlib>

#include "common/core/text/parse_hex.h"

namespace blx::editors {

namespace {

std::string Printf(const char* format, long long value) {
  char text[32];
  std::snprintf(text, sizeof text, format, static_cast<int>(value));
  return text;
}

// Reads leading digits and stops at the first other character, so an empty text gives 0 and 12a
// gives 12. The result is held at 0x7FFFFFFF, which keeps a long digit string from overflowing and
// still fails the upper limits.
long long Decimal(const std::string& text) {
  long long value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') break;
    value = value * 10 + (c - '0');
    if (value > 0x7FFFFFFF) return 0x7FFFFFFF;
  }
  return value;
}

}  // namespace

SetModule FindSetModule(ProjectRecords& records, const ModAdv& set) {
  SetModule out;
  int index = -1;
  if (records.Family() == kKesto) index = records.Modules().FindBySlot(set.Slot);
  else if (records.Family() == kOrunel) index = records.Modules().FindByPosition(set.Rack, set.Slot, 0);
  if (const BLXCOM* module = index < 0 ? nullptr : records.Modules().Get(index)) {
    out.found = true;
    out.model = module->Model;
    out.firmware = module->FwVersion;
  }
  return out;
}

bool SupportsReadCode3(int series, const SetModule& m) {
  if (!m.found) return false;
  if (series == kKesto && m.model == 0) return m.firmware >= 0x104;
  if (series == kKesto && m.model == 1) return m.firmware >= 0x102;
  if (series == kOrunel && m.model == 0) return m.firmware >= 0x1010;
  return false;
}

// The position in this list is the device type stored with a row, so entries can be appended but
// not reordered; 7 and 8 exist for kOrunel alone.
std::vector<std::string> DeviceTypeList(int series) {
  std::vector<std::string> list = {"MODBUS Device", "WG/QB/ZD",        "NZ/RZ/FQ",       "GJ/GJ7/GJ7R/TJ",
                                   "WG7/QB7/NZ7/RZ7", "ZD7",           "GJ8/GJ8R/TJ7/YN"};
  if (series == kOrunel) list.insert(list.end(), {"OrunelCPU7XX Series", "Orunel62BLX-7Q"});
  return list;
}

// The position of an entry becomes its type code through DataTypeCode, so order matters: the
// six-digit entry must stay second to get code 2, and the optional entry comes last to get code 3.
// For devices 1 to 6, M, Y and X get 0, 1 and 2.
std::vector<std::string> DataTypeList(int table, int device, bool code3) {
  if (device == 0) {
    switch (table) {
      case kReadBit:
        if (code3) return {"(0x01) Read Coils", "MODBUS 6 Digit", "(0x02) Read Discrete Inputs"};
        return {"(0x01) Read Coils", "MODBUS 6 Digit"};
      case kReadWord:
        if (code3) return {"(0x03) Read Holding Registers", "MODBUS 6 Digit", "(0x04) Read Input Registers"};
        return {"(0x03) Read Holding Registers", "MODBUS 6 Digit"};
      case kWriteBit: return {"(0x05) Write Single Coil, (0x0F) Write Multiple Coils", "MODBUS 6 Digit"};
      case kWriteWord: return {"(0x06) Write Single Register, (0x10) Write Multiple registers", "MODBUS 6 Digit"};
      default: return {};
    }
  }
  const bool controller = device >= 1 && device <= 6;
  switch (table) {
    case kReadBit: return controller ? std::vector<std::string>{"M", "Y", "X"} : std::vector<std::string>{"M"};
    case kWriteBit: return controller ? std::vector<std::string>{"M", "Y"} : std::vector<std::string>{"M"};
    case kReadWord:
    case kWriteWord: return {"D"};
    default: return {};
  }
}

int DataTypeCode(int device, int index) { return device == 0 ? index + 1 : index; }
int DataTypeIndex(int device, int code) { return device == 0 ? code - 1 : code; }

std::string SixDigitText(const ModAdvItem& item) {
  // Address 99 in area 4 gives 4 and 00100, so 400100.
  return Printf("%d", item.slaveArea) + Printf("%05d", static_cast<long long>(item.slaveAddress) + 1);
}

ItemCells ItemViewCells(int series, int table, int row, const ModAdvItem& item, ItemKind kind, int stateBase) {
  ItemCells cells;
  const bool bits = IsBitTable(table);
  // A series without a master form of its own shows the plain number.
  if (bits) cells.master = Printf("M%04d", item.masterAddress);
  else if (series == kKesto) cells.master = Printf("D%04d", item.masterAddress);
  else if (series == kOrunel) cells.master = Printf("D%05d", item.masterAddress);
  else cells.master = Printf("%d", item.masterAddress);
  const int s = item.slaveAddress;
  switch (kind.code) {
    case 0:
      if (bits) cells.slave = Printf("M%04d", s);
      else cells.slave = Printf(kind.device == 7 || kind.device == 8 ? "D%05d" : "D%04d", s);
      break;
    case 1: cells.slave = Printf(bits && kind.device != 0 ? "Y%04X" : "H%04X", s); break;
    // Code 2 means X on a controller's read bit table and a six-digit address elsewhere, so the
    // table and the device have to be looked at too.
    case 2:
      cells.slave = table == kReadBit && kind.device != 0 ? Printf("X%04X", s) : SixDigitText(item);
      break;
    case 3: cells.slave = Printf("H%04X", s); break;
    default: break;
  }
  if (table == kReadWord) cells.conversion = FormatConversionFlags(item.conversion);
  // Each row has one state bit, 16 to a register: base 100 and row 20 give D101.4.
  cells.state = Printf("D%d", stateBase + row / 16) + Printf(".%d", row % 16);
  return cells;
}

ItemCells WizardCells(int table, int row, const ModAdvItem& item, ItemKind kind, int stateBase) {
  ItemCells cells;
  const bool bits = IsBitTable(table);
  cells.master = Printf(bits ? "M%04d" : "D%04d", item.masterAddress);
  if (kind.code == 0) cells.slave = Printf(bits ? "M%04d" : "D%04d", item.slaveAddress);
  else if (kind.code == 2) cells.slave = SixDigitText(item);
  else cells.slave = Printf("H%04X", item.slaveAddress);
  const bool read = table == kReadBit || table == kReadWord;
  // Read tables show the register unpadded and write tables pad it to four digits: for row 0, base
  // 50 gives D50.0 or D0050.0.
  cells.state = Printf(read ? "D%d" : "D%04d", stateBase + row / 16) + Printf(".%d", row % 16);
  return cells;
}

ItemTexts ItemToTexts(int series, int table, const ModAdvItem& item, ItemKind kind, const std::string& description) {
  ItemTexts t;
  if (!IsBitTable(table) && series == kOrunel) t.master = Printf("%05d", item.masterAddress);
  else if (!IsBitTable(table) && series == kIlkara) t.master = Printf("%d", item.masterAddress);
  else t.master = Printf("%04d", item.masterAddress);
  t.slaveId = Printf("%d", item.slaveId);
  t.length = Printf("%d", item.length);
  if (kind.code == 0) t.slave = Printf("%04d", item.slaveAddress);
  else if (kind.code == 2) t.slave = Printf("%05d", static_cast<long long>(item.slaveAddress) + 1);
  else t.slave = Printf("%04X", item.slaveAddress);
  t.device = kind.device;
  t.dataType = DataTypeIndex(kind.device, kind.code);
  t.digit = item.slaveArea;
  // The area digit goes in front for the six-digit entry of device 0 alone; TextsToItem tells by
  // the length whether it is there.
  if (kind.device == 0 && t.dataType == 1) t.slave = Printf("%d", t.digit) + t.slave;
  t.conversion = item.conversion;
  t.description = description;
  return t;
}

void TextsToItem(int table, const ItemTexts& t, ModAdvItem& item, ItemKind& kind) {
  item.masterAddress = static_cast<std::uint16_t>(Decimal(t.master));
  item.slaveId = static_cast<std::uint8_t>(Decimal(t.slaveId));
  kind.device = t.device;
  kind.code = DataTypeCode(t.device, t.dataType);
  if (kind.code == 0) {
    item.slaveAddress = static_cast<std::uint16_t>(Decimal(t.slave));
    item.slaveArea = 0;
  } else if (kind.code == 2) {
    if (t.slave.size() > 5) {
      item.slaveArea = static_cast<std::uint8_t>(Decimal(t.slave.substr(0, 1)));
      // A number of 0 would wrap to address 65535 here; CheckItemRanges refuses it for code 2, as
      // its ranges start at 1.
      item.slaveAddress = static_cast<std::uint16_t>(Decimal(t.slave.substr(1, 5)) - 1);
    } else {
      item.slaveArea = 0;
      item.slaveAddress = static_cast<std::uint16_t>(Decimal(t.slave) - 1);
    }
  } else {
    item.slaveAddress = static_cast<std::uint16_t>(ParseHexText(t.slave));
    item.slaveArea = 0;
  }
  item.length = static_cast<std::uint8_t>(Decimal(t.length));
  // Other tables keep the conversion the item had; 0x7F covers the seven flags of the conversion
  // dialog.
  if (table == kReadWord) item.conversion = static_cast<std::uint8_t>(t.conversion & 0x7F);
}

// Rules run in a fixed order and the first failure is returned, so the user corrects one field at
// a time. Most limits compare start plus length with one past the last address: under a limit of
// 4096, length 6 from 4090 ends at 4095 and passes, while length 7 fails.
std::optional<RangeFailure> CheckItemRanges(int series, int controllerType, int table, const ItemTexts& t,
                                            const std::string& dataTypeText) {
  const long long L = Decimal(t.length), A = Decimal(t.master);
  if (Decimal(t.slaveId) > 255) return RangeFailure{36, {}, ItemField::kSlaveId, "1"};
  if (L < 1 || L > 100) return RangeFailure{35, {}, ItemField::kLength, "1"};
  const bool bits = IsBitTable(table);
  // Controller types other than 0 and 1 skip the series limits and meet just the 16-bit limit
  // below.
  const bool typed = controllerType == 0 || controllerType == 1;
  if (typed && series == kKesto && bits && L + A > 4096) return RangeFailure{71, "4095", ItemField::kMaster, "0000"};
  if (typed && series == kOrunel && bits && L + A > 8192) return RangeFailure{71, "8191", ItemField::kMaster, "0000"};
  if (typed && series == kKesto && !bits && L + A > 10000) return RangeFailure{57, {}, ItemField::kMaster, "0000"};
  if (typed && series == kOrunel && !bits && L + A > 32768)
    return RangeFailure{89, "32767", ItemField::kMaster, "32767"};
  // A master address is a 16-bit number whatever the series: a larger one
  // would be stored cut to 16 bits.
  if (A > 65535) return RangeFailure{bits ? 71 : 89, "65535", ItemField::kMaster, "0000"};

  const int code = DataTypeCode(t.device, t.dataType), d = t.device;
  // M and D share code 0, so the shown text picks the group of limits, which then depend on the
  // device type.
  if (code == 0 && (dataTypeText == "M" || dataTypeText == "D")) {
    const long long S = Decimal(t.slave);
    if (dataTypeText == "M") {
      if (d == 1 && L + S > 1280) return RangeFailure{66, {}, ItemField::kSlave, "0000"};
      if (d >= 2 && d <= 6 && L + S > 4096) return RangeFailure{50, {}, ItemField::kSlave, "0000"};
      if ((d == 7 || d == 8) && L + S > 8192) return RangeFailure{91, "8191", ItemField::kSlave, "0000"};
    } else {
      if (d == 1 && L + S > 1312) return RangeFailure{67, {}, ItemField::kSlave, "0000"};
      if ((d == 2 || d == 5) && L + S > 5000) return RangeFailure{68, {}, ItemField::kSlave, "0000"};
      if ((d == 3 || d == 4 || d == 6) && L + S > 10000) return RangeFailure{49, {}, ItemField::kSlave, "0000"};
      if ((d == 7 || d == 8) && L + S > 32768) return RangeFailure{90, {}, ItemField::kSlave, "00000"};
    }
  } else if (code == 1 || code == 3) {
    // FFFF with length 1 gives exactly 0x10000 and passes; length 2 would run past the last
    // address.
    if (L + static_cast<std::uint32_t>(ParseHexText(t.slave)) > 0x10000) return RangeFailure{48, {}, ItemField::kSlave, "0000"};
  } else if (code == 2) {
    const long long S = Decimal(t.slave);
    // The number counts from 1, so each area ends at 65536: 465500 with length 37 sums to 465537
    // and passes, with 38 it fails.
    const bool ok = bits ? ((S > 0 && L + S < 65538) || (S > 100000 && L + S < 165538))
                         : ((S > 300000 && L + S < 365538) || (S > 400000 && L + S < 465538));
    if (!ok) return RangeFailure{bits ? 54 : 56, {}, ItemField::kSlave, "000000"};
  }
  return std::nullopt;
}

}  // namespace blx::editors
