// The project as a wizard download found it. The download adds a module
// and an item set before the wizard opens; the wizard's Cancel takes them
// away again and leaves the project's modified flag and its exchange file's
// state as they were, since nothing of the project changed. Link settings
// stored through the wizard's Setup stay, and so does their exchange change.
#pragma once

#include "brellix/core/brellix_doc.h"

namespace blx {

class WizardStart {
 public:
  explicit WizardStart(CBrellixDoc& doc)
      : m_doc(doc), m_modified(doc.IsModified()), m_exchangePending(doc.ExchangePending()),
        m_link(doc.CommParams()) {}

  void Cancelled(int module, int itemSet) {
    m_doc.DeleteModule(module);
    m_doc.DeleteModbusAdvance(itemSet);
    m_doc.SetModifiedFlag(m_modified);
    if (m_doc.CommParams() == m_link) m_doc.SetExchangePending(m_exchangePending);
  }

 private:
  CBrellixDoc& m_doc;
  bool m_modified;
  bool m_exchangePending;
  CommParam m_link;
};

}  // namespace blx
