/*
 * Makes the sheet's pages depend on firmware by passing its number to PagesFor.
 */
#include "modules/gateway/kq30/ui/kq30_view.h"

#include "modules/gateway/kq30/core/kq30_page_set.h"

namespace kq30 {

std::vector<fw::PageEntry> CKQ30View::PageSet(int firmwareNumber) const {
  return PagesFor(firmwareNumber);
}

}  // namespace kq30
