#include "modules/kq32/ui/kq32_view.h"

#include "modules/kq32/core/kq32_page_set.h"

namespace kq32 {

std::vector<fw::PageEntry> CKQ32View::PageSet(int firmwareNumber) const {
  return PagesFor(firmwareNumber);
}

}  // namespace kq32
