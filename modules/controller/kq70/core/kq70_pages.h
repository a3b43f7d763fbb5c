// KQ-70's Data Exchange and IP Filter pages: the IP Filter of the family's
// Ethernet modules and the family's table page without Import, Export or
// the run state, both with the template position rule: at position 254
// what Apply stores also stands in the template's own record, and the block
// goes without a change mask (the write is still made when the page
// changed something).
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"
#include "modules/controller/core/family_page_variants.h"

namespace kq70 {

class CIPFilterDlg : public ctl::CModuleIPFilterDlg {
 public:
  bool StoreToRecord() override;
};

class CDataExch1Dlg : public ctl::CDataExch1Dlg {
 public:
  // The slave device's kind column is 70 pixels wide here.
  static constexpr int kSlaveTypeWidth = 70;
  bool OnInitDialog() override;
  // The check box switches only the condition and the table.
  void UpdateEnableControls() override;
  bool StoreToRecord() override;
};

// Overview, Basic, Data Exchange, IP Filter and Security, for every node.
const std::vector<fw::PageRule>& PageRules();

}  // namespace kq70
