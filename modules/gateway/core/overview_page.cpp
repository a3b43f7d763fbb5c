/*
 * Fills the overview from a node, adding the digital input and output counts as one text.
 */
#include "modules/gateway/core/overview_page.h"

#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/framework/core/document/serial_word.h"

namespace gw {

namespace {
constexpr std::size_t kInputsOffset = 18, kOutputsOffset = 19;
}

COverViewDlg::COverViewDlg(OverviewLayout layout)
    : fw::COverViewDlg(std::string(), 0), m_layout(layout) {}

void COverViewDlg::LoadValues(const fw::NodeRecord& node) {
  // The base goes first, so that the name and lock flag set below replace its values.
  fw::COverViewDlg::LoadValues(node);
  m_module = Document() ? Document()->Protocol().Profile().name : std::string();
  m_locked = false;  // no lock picture on the gateway's overview
  auto b11 = node.Block(fw::kSerialBlock);
  // Needs at least 20 bytes. Counts of 8 and 4 give "8 / 4".
  m_dio = b11.size() > kOutputsOffset ? std::to_string(b11[kInputsOffset]) + " / " +
                                            std::to_string(b11[kOutputsOffset])
                                      : std::string();
}

}  // namespace gw
