// The views' own pictures: the row icons 226-233 of the list views, 234 and
// 235 of the two port views, and the sent and received frame pictures of the
// history views.
#pragma once

#include <wx/bitmap.h>

namespace blxui {

constexpr int kIconHistoryTx = 1, kIconHistoryRx = 2;
wxBitmap ViewIcon(int iconId);

}  // namespace blxui
