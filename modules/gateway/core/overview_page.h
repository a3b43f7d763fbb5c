// The gateway's "Overview" page: the framework's read-only overview with
// the gateway's rows. The module name always shows (the gateway family
// checks no type code here), the address sits in its own read-only edit,
// the digital input and output counts of block 11 replace the lock row.
#pragma once

#include <string>

#include "modules/framework/core/pages/overview_page.h"

namespace gw {

// Where a variant's Overview differs in its controls: the number of the
// address edit, and a "Lock Status" row that exists hidden.
struct OverviewLayout {
  int ipControl = 1041;
  bool hiddenLockStatus = false;
};

class COverViewDlg : public fw::COverViewDlg {
 public:
  enum ControlId : int {
    IDC_MODULE = 1000,
    IDC_MAC = 1002,
    IDC_FIRMWARE = 1003,
    IDC_DIO = 1005,
    IDC_IP = 1041,
  };

  static constexpr int IDC_LOCK_BITMAP = 1004;

  // The module name is the document's own.
  explicit COverViewDlg(OverviewLayout layout = {});
  const OverviewLayout& Layout() const { return m_layout; }

  // "inputs / outputs".
  std::string m_dio;

 protected:
  void LoadValues(const fw::NodeRecord& node) override;

 private:
  OverviewLayout m_layout;
};

}  // namespace gw
