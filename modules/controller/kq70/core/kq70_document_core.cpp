/*
 * Decides whether Apply writes a page: one that kq80::KeepsBasicAtTemplate claims is skipped, any
 * other is written.
 */
#include "modules/controller/kq70/core/kq70_document_core.h"

#include "modules/controller/kq80/core/kq80_document_core.h"

namespace kq70 {

fw::PageWrite DocumentCore::DecidePageWrite(const fw::SettingsPage& page) {
  return kq80::KeepsBasicAtTemplate(*this, page) ? fw::PageWrite::Skip : fw::PageWrite::Write;
}

}  // namespace kq70
