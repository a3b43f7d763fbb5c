/*
 * Keeps the edits, the unit grid and the end fields of the RTU mapping in step and packs them into
 * one device block. A start value goes to the grid through RecomputeMapping, and a total the grid
 * reports comes back through OnMappingTotal, which sets the end text and marks the page changed.
 * That end text doubles as state: ValidateValues reads it to refuse an Apply. m_startText is what
 * the edit exchanges and m_starts the number the mapping uses, so the start handlers set both.
 */
#include "modules/framework/core/pages/rtu_mapping_page.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

namespace {

// 975 RX, 976 RY, 977 read registers, 978 write registers.
constexpr int kStartMessages[4] = {IDS_RTU_RX_START_RANGE, IDS_RTU_RY_START_RANGE,
                                   IDS_RTU_READ_START_RANGE, IDS_RTU_WRITE_START_RANGE};

// An edit's number; nullopt for a text that is none.
std::optional<std::uint32_t> NumberOf(const std::string& text) { return DecimalCellValue(text); }

bool InRange(const std::string& text, std::uint32_t low, std::uint32_t high) {
  const auto n = NumberOf(text);
  return n && *n >= low && *n <= high;
}

}  // namespace

// The page adds a single block, so index 0 in the OnFieldChanged calls below means MyCug3::kBlock.
// The callback may capture this because the grid is a member and a page cannot be copied.
CRTUDlg::CRTUDlg(int dialogId) : SettingsPage(dialogId, "RTU Mapping") {
  AddBlock(MyCug3::kBlock, kPageBit);
  m_grid.SetNotify(MyCug3::kMessage, [this](int message, int first, int second) {
    if (message == MyCug3::kTotalMessage) {
      OnMappingTotal(first, second);
    } else {
      OnGridChanged(first, second);
    }
  });
}

void CRTUDlg::SetDocument(ModuleDocumentCore* document) {
  SettingsPage::SetDocument(document);
  m_grid.SetDocument(document);
}

bool CRTUDlg::OnInitDialog() {
  // The grid is set up first because the base call loads the record, and LoadValues then fills the
  // grid.
  m_grid.OnSetup();
  return SettingsPage::OnInitDialog();
}

int CRTUDlg::RecordValue(std::size_t offset) const {
  const NodeRecord* node = CurrentNode();
  if (!node) return 0;
  const auto block = node->Block(MyCug3::kBlock);
  return block.size() >= MyCug3::kBlockSize ? GetBE16(block.data() + offset) : 0;
}

void CRTUDlg::LoadValues(const NodeRecord& node) {
  const auto block = node.Block(MyCug3::kBlock);
  if (block.size() < MyCug3::kBlockSize) return;
  const std::uint8_t* b = block.data();
  m_enable = GetBE16(b + kEnableOffset) == 1;
  m_timeout = std::to_string(GetBE16(b + kTimeoutOffset));
  m_cycle = std::to_string(GetBE16(b + kCycleOffset));
  // All starts are taken before any RecomputeMapping, since OnMappingTotal compares a reported
  // total with m_starts. Change marks it sets during a load do not last: LoadFromRecord clears
  // them after LoadValues.
  for (int area = 0; area < 4; ++area) {
    m_starts[area] = GetBE16(b + kStartOffset + 2 * area);
    m_startText[area] = std::to_string(m_starts[area]);
  }
  UpdateEnableControls();
  m_grid.LoadFromRecord();
  for (int area = 0; area < 4; ++area) {
    m_grid.RecomputeMapping(MyCug3::AreaColumn(area), m_starts[area]);
  }
}

void CRTUDlg::UpdateEnableControls() {
  EnableControl(IDC_TIMEOUT, m_enable);
  EnableControl(IDC_CYCLE, m_enable);
  for (int area = 0; area < 4; ++area) {
    EnableControl(StartId(area), m_enable);
    EnableControl(SpinId(area), m_enable);
  }
  m_grid.SetColumnStyle(m_enable);
}

void CRTUDlg::OnEnableClicked() {
  UpdateEnableControls();
  m_grid.ApplyEnabledLook();
  OnFieldChanged(0, kPageBit);
}

void CRTUDlg::OnTimingChanged() { OnFieldChanged(0, kPageBit); }

void CRTUDlg::OnStartSpin(int area, int position, int step) {
  if (area < 0 || area > 3) return;
  // Fetches the other edits too, or the UpdateData(false) below would put older values over what
  // was typed there.
  UpdateData(true);
  // Clamping the sum holds the start at its limits: position 2000 with step -1 stays 2000.
  m_starts[area] = std::clamp(position + step, kMinStart, MaxStart(area));
  m_startText[area] = std::to_string(m_starts[area]);
  m_grid.RecomputeMapping(MyCug3::AreaColumn(area), m_starts[area]);
  UpdateData(false);
}

void CRTUDlg::OnStartKillFocus(int area) {
  if (area < 0 || area > 3) return;
  UpdateData(true);
  const std::string& text = m_startText[area];
  if (InRange(text, kMinStart, static_cast<std::uint32_t>(MaxStart(area)))) {
    m_starts[area] = static_cast<int>(*NumberOf(text));
  } else {
    Message(kStartMessages[area]);
    // The mapping follows the start the edit shows again, so the end field
    // and the value Apply writes cannot disagree.
    m_starts[area] = RecordValue(kStartOffset + 2 * area);
    m_startText[area] = std::to_string(m_starts[area]);
  }
  m_grid.RecomputeMapping(MyCug3::AreaColumn(area), m_starts[area]);
  UpdateData(false);
}

int CRTUDlg::OnGridChanged(int, int) {
  OnFieldChanged(0, kPageBit);
  return 1;
}

// total is one past the last address used: start 2000 and total 2016 give the end 2015. The empty
// case is tested first, because end would then be 1999, below the start.
int CRTUDlg::OnMappingTotal(int areaColumn, int total) {
  const int area = MyCug3::AreaIndex(areaColumn);
  if (area < 0 || area > 3) return 1;
  const int end = total - 1;
  if (total == m_starts[area]) {
    m_endText[area] = "----";  // no unit has a count in this area
    m_endColour[area] = kRgbBlack;
  } else if (end <= MaxStart(area)) {
    m_endText[area] = std::to_string(end);
    m_endColour[area] = kRgbBlack;
  } else {
    m_endText[area] = "xxxx";
    m_endColour[area] = kRgbRed;
  }
  if (m_endChanged) m_endChanged(area);
  OnFieldChanged(0, kPageBit);
  return 1;
}

bool CRTUDlg::ValidateValues() {
  struct Timing {
    std::string& text;
    std::uint32_t low;
    std::size_t offset;
    int message;
  };
  const Timing timings[] = {
      {m_timeout, kMinTimeout, kTimeoutOffset, IDS_RTU_TIMEOUT_RANGE},
      {m_cycle, kMinCycle, kCycleOffset, IDS_RTU_CYCLE_RANGE},
  };
  // The first bad timing ends the check. text is a reference, so the assignment puts the record's
  // value back into the page's member and UpdateData(false) shows it.
  for (const Timing& t : timings) {
    if (InRange(t.text, t.low, kMaxTiming)) continue;
    Message(t.message);
    t.text = std::to_string(RecordValue(t.offset));
    UpdateData(false);
    return false;
  }
  for (int area = 0; area < 4; ++area) {
    // OnMappingTotal leaves this text when an area runs past its limit.
    if (m_endText[area] == "xxxx") {
      Message(kStartMessages[area]);
      return false;
    }
  }
  return true;
}

void CRTUDlg::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id != MyCug3::kBlock || block.size() < MyCug3::kBlockSize) return;
  auto number = [](const std::string& text) {
    return static_cast<std::uint16_t>(NumberOf(text).value_or(0));
  };
  std::uint8_t* b = block.data();
  PutBE16(b + kEnableOffset, m_enable ? 1 : 0);
  PutBE16(b + kTimeoutOffset, number(m_timeout));
  PutBE16(b + kCycleOffset, number(m_cycle));
  for (int area = 0; area < 4; ++area) {
    PutBE16(b + kStartOffset + 2 * area, number(m_startText[area]));
  }
  m_grid.StoreToRecord();
}

}  // namespace fw
