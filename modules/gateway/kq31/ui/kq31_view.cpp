/*
 * Gives the same nine pages whatever the firmware, leaving its number unused.
 */
#include "modules/gateway/kq31/ui/kq31_view.h"

#include "modules/gateway/kq31/core/kq31_page_set.h"

namespace kq31 {

std::vector<fw::PageEntry> CKQ30View::PageSet(int /*firmwareNumber*/) const { return Pages(); }

}  // namespace kq31
