// The project as a wizard download found it. The download adds a module
// and an item set before the wizard opens; the wizard's Cancel takes them
// away again and leaves the project's modified flag and its exchange file's
// state as they were, since nothing of the project changed. Link settings
// stored through the wizard's Setup stay, and so does their exchange change.
#pragma once

#include "brellix/core/transfer_project.h"

namespace blx {

class WizardStart {
 public:
  explicit WizardStart(const TransferProject& project)
      : m_project(project),
        m_modified(project.side.IsModified()),
        m_exchangePending(project.side.ExchangePending()),
        m_link(project.records.comm) {}

  void Cancelled(int module, int itemSet) {
    m_project.records.Modules().Delete(module);
    m_project.records.ModbusAdvances().Delete(itemSet);
    m_project.side.SetModifiedFlag(m_modified);
    if (m_project.records.comm == m_link) m_project.side.SetExchangePending(m_exchangePending);
  }

 private:
  TransferProject m_project;
  bool m_modified;
  bool m_exchangePending;
  CommParam m_link;
};

}  // namespace blx
