/*
 * Keeps Basic's Apply at the template position off the wire by copying work block 0 into the
 * current node's record; other cases take the normal write.
 */
#include "modules/controller/core/template_document_core.h"

#include <algorithm>

#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/controller/core/ethernet_module_profile.h"
#include "modules/controller/core/family_page_set.h"

namespace ctl {

fw::PageWrite TemplateDocumentCore::DecidePageWrite(const fw::SettingsPage& page) {
  if (Nodes().CurrentIndex() != kTemplatePosition || page.DialogId() != IDD_BASIC) {
    return fw::PageWrite::Write;
  }
  fw::NodeRecord* node = Nodes().Current();
  auto work = Protocol().WorkRecord().Block(0);
  if (node) {
    auto held = node->Block(0);
    std::copy(work.begin(), work.end(), held.begin());
    // Must follow the copy, which brings the work block's change mask along in these four bytes.
    std::fill(held.begin(), held.begin() + 4, 0);
  }
  return fw::PageWrite::Skip;
}

}  // namespace ctl
