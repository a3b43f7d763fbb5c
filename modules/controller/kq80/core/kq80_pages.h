// KQ-80's pages: the KQ-50 family's Basic (Static and DHCP), IP Filter and
// Security pages without the controller's run state, and the page list of
// a node's sheet.
#pragma once

#include <vector>

#include "modules/framework/core/pages/page_set.h"
#include "modules/controller/core/family_page_variants.h"

namespace kq80 {

// The family's IP Filter without the run-state note.
class CIPFilterDlg : public kq50::CIPFilterDlg {
 public:
  CIPFilterDlg() { m_note.clear(); }
};

// Overview, Basic, IP Filter and Security, for every node.
const std::vector<fw::PageRule>& PageRules();

}  // namespace kq80
