// The gateway's "Overview" page: the framework's read-only overview with
// the gateway's rows. The module name always shows (the gateway family
// checks no type code here), the address sits in its own read-only edit,
// the digital input and output counts of block 11 replace the lock row.
#pragma once

#include <string>

#include "modules/framework/core/pages/overview_page.h"

namespace gw {

class COverViewDlg : public fw::COverViewDlg {
 public:
  enum ControlId : int {
    IDC_MODULE = 1000,
    IDC_MAC = 1002,
    IDC_FIRMWARE = 1003,
    IDC_DIO = 1005,
    IDC_IP = 1041,
  };

  // The module name is the document's own.
  COverViewDlg();

  // "inputs / outputs".
  std::string m_dio;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;
};

}  // namespace gw
