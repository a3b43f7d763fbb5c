// What every KQ-20 page that edits a block does on activation besides the
// framework's: a restored backup waiting to be applied reloads the page and
// marks its fields (OnQuerySiblings, the backup page's explicit load), and
// a backup being made takes the page's values into the work record
// (StoreToRecord, its explicit store). Then it is refused while locked.
#pragma once

#include "modules/framework/core/document/string_table.h"
#include "modules/kq20/core/kq20_document_core.h"

namespace kq20 {

template <class Page>
class CardPage : public Page {
 public:
  using Page::Page;

  bool OnSetActive() override {
    if (const CKQ20DocCore* doc = Kq20Document()) {
      if (doc->restorePending) this->OnQuerySiblings();
      if (doc->storePending) this->StoreToRecord();
    }
    return Page::OnSetActive();
  }

 protected:
  CKQ20DocCore* Kq20Document() const { return dynamic_cast<CKQ20DocCore*>(this->Document()); }

  // Open, verified write, close: 857 when the link does not open (after
  // the link's own 856), 860 when the card did not take the block.
  void WriteCardBlock(std::uint16_t id) {
    fw::ModuleConfigProtocol& protocol = this->Document()->Protocol();
    if (!protocol.OpenDeviceLink()) {
      this->Message(fw::IDS_COMM_ERROR);
      return;
    }
    if (!protocol.WriteBlockVerified(id)) this->Message(fw::IDS_MODIFY_FAILED);
    protocol.CloseDeviceLink();
  }
};

}  // namespace kq20
