/*
 * Describes the bit and word mapping tables to the framework's device monitor, which does the
 * editing and polling, and adds the one rule that depends on another block. The port mode in block
 * 0x22 decides whether the grids can be edited and monitoring may start. Both tables live in block
 * 0x08, so each descriptor also names the other's place.
 */
#include "modules/kq10/core/device_mapping_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/kq10/core/com_setup_page.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/kq10_strings.h"

namespace kq10 {

namespace {

constexpr std::size_t kStationAt = 4, kComModeAt = 14;
// The block counts modes from 1, so this is CComSetupDlg::kVirtualCom, index 0, plus 1.
constexpr int kVirtualComMode = 1;

fw::MonitorKind MappingKind(bool words) {
  fw::MonitorKind k = words ? fw::kWordMonitor : fw::kBitMonitor;
  k.mask = words ? 0x40000000 : 0x80000000;
  // The two tables swap these offsets: each one's pair is the other's own tag.
  k.tagOffset = words ? 70 : 4;
  k.pairTagOffset = words ? 4 : 70;
  // The two offsets lie 16 apart, one byte for each entry, and 152 + 16 reaches the block size of
  // 168.
  k.kindOffset = words ? 152 : 136;
  k.decimalRangeMessage = words ? IDS_MODBUS_DEC_WORD_RANGE : IDS_MODBUS_DEC_BIT_RANGE;
  k.valueRegister = words ? 0x22C9 : 0x20C9;
  k.valueCount = words ? 100 : 7;
  k.validRegister = words ? 0x232D : 0x20D6;
  k.validCount = 7;
  k.timerId = words ? 2102 : 2052;
  k.intervalMs = words ? 300 : 500;
  k.startBoxId = words ? 2103 : 2053;
  k.addressGridId = words ? 2100 : 2050;
  k.valueGridId = words ? 2101 : 2051;
  k.addressMessage = words ? 0x4E3 : 0x4E1;
  k.entryMessage = words ? 0x4E4 : 0x4E2;
  k.hostMessage = words ? 0x4DE : 0x4DD;
  k.clipboardFormat = nullptr;
  k.block = kMappingBlock;
  k.blockSize = 168;
  k.entries = 16;
  k.listTag = 0x8010;
  k.stationBlock = kComBlock;
  k.stationOffset = kStationAt;
  k.stationMax = 247;
  k.addressSideWidth = 20;
  k.timerRestsDuringTick = true;
  k.text = Kq10String;
  k.stationRangeMessage = IDS_STATION_RANGE;
  k.hexRangeMessage = IDS_ADDRESS_RANGE;
  k.amountRangeMessage = IDS_ACCOUNT_RANGE;
  k.stationHeading = IDS_HEADING_STATION;
  k.hexHeading = IDS_HEADING_MODBUS_HEX;
  k.decimalHeading = IDS_HEADING_MODBUS_DEC;
  k.amountHeading = IDS_HEADING_ACCOUNT;
  k.bitStatusHeading = IDS_HEADING_BIT_STATUS;
  k.presentHeading = IDS_HEADING_PRESENT_VALUE;
  k.formatHeading = IDS_HEADING_FORMAT;
  k.startCaption = IDS_START_MONITOR;
  k.stopCaption = IDS_STOP_MONITOR;
  return k;
}

}  // namespace

const fw::MonitorKind kBitMapping = MappingKind(false);
const fw::MonitorKind kWordMapping = MappingKind(true);

// Reads the mode from the node's record, not from the COM Setup tab's combo. With no node or a
// short block the answer is false, which leaves the tabs enabled.
bool MappingPage::VirtualCom() const {
  const fw::NodeRecord* node = CurrentNode();
  if (!node) return false;
  const auto com = node->Block(kComBlock);
  return com.size() >= kComModeAt + 2 && fw::GetBE16(&com[kComModeAt]) == kVirtualComMode;
}

void MappingPage::LoadValues(const fw::NodeRecord& node) {
  const auto list = fw::ReadMonitorList(node.Block(kMappingBlock), Kind());
  const bool enabled = !VirtualCom();
  Addresses().SetEditable(enabled);
  Values().SetEnabled(enabled);
  Addresses().LoadRows(list);
  // Starting needs both a port that polls and a station in the first row.
  EnableControl(Kind().startBoxId, enabled && Addresses().FirstStationFilled());
}

void MappingPage::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id != kMappingBlock) return;
  // Must come before the base call, which fills in this tab's table; clearing afterwards would
  // wipe it.
  std::fill(block.begin(), block.end(), 0);
  fw::DeviceMonitorPage::StoreBlock(id, block);
}

// Reads the mode anew on each call, so the answer does not depend on what LoadValues last found.
bool MappingPage::MonitorAllowed() const { return !VirtualCom(); }

}  // namespace kq10
