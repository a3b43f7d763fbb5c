// The rows of a Modbus-advanced item set as the editors handle them: the
// device and data type lists, the texts of a row in the item views and in
// the wizard's lists, the texts the item editor starts from and how they
// become fields again, and the range rules the item editor checks on OK.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "brellix/core/project_records.h"

namespace blx::editors {

enum ModAdvTableKind : int { kReadBit = 0, kReadWord = 1, kWriteBit = 2, kWriteWord = 3 };
inline bool IsBitTable(int table) { return table == kReadBit || table == kWriteBit; }

// The module a set belongs to, by the set's position; model and firmware 0
// when none is found.
struct SetModule {
  bool found = false;
  int model = 0;
  std::uint32_t firmware = 0;
};
SetModule FindSetModule(ProjectRecords& records, const ModAdv& set);
// Whether the read tables offer data type code 3 (functions 0x02 / 0x04).
bool SupportsReadCode3(int series, const SetModule& module);

std::vector<std::string> DeviceTypeList(int series);
std::vector<std::string> DataTypeList(int table, int device, bool code3);
// The stored code of a Data Type index and back (device 0 counts from 1).
int DataTypeCode(int device, int index);
int DataTypeIndex(int device, int code);

// A row's fields besides the item: its data type code and device type.
struct ItemKind {
  int code = 0;
  int device = 0;
};

// "%d" of the address digit, then "%05d" of the slave address + 1.
std::string SixDigitText(const ModAdvItem& item);

struct ItemCells {
  std::string master, slave, conversion, state;
};
// The item views' texts of row n.
ItemCells ItemViewCells(int series, int table, int row, const ModAdvItem& item, ItemKind kind, int stateBase);
// The wizard lists' shorter rule.
ItemCells WizardCells(int table, int row, const ModAdvItem& item, ItemKind kind, int stateBase);

// What the item editor shows and gives back, as texts.
struct ItemTexts {
  std::string master, slaveId, slave, length, description;
  int device = 0;
  int dataType = 0;  // the Data Type index
  int digit = 0;     // the address digit, handed over as a number
  int conversion = 0;
};
ItemTexts ItemToTexts(int series, int table, const ModAdvItem& item, ItemKind kind, const std::string& description);
// The fields of the editor's texts after OK (numbers cut to their width).
void TextsToItem(int table, const ItemTexts& texts, ModAdvItem& item, ItemKind& kind);

// The first failed range rule: its catalogue message and argument, and
// which text it sets to what.
enum class ItemField { kSlaveId, kLength, kMaster, kSlave };
struct RangeFailure {
  int message = 0;
  std::string argument;
  ItemField field = ItemField::kMaster;
  std::string text;
};
// dataTypeText is the Data Type entry shown ("M", "D", ...).
std::optional<RangeFailure> CheckItemRanges(int series, int controllerType, int table, const ItemTexts& texts,
                                            const std::string& dataTypeText);

}  // namespace blx::editors
