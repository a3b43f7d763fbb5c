// GTK's stock items: the key GTK puts beside a stock command whose label
// names none.
#pragma once

#include <string>

namespace qrv::toolkit {

// The key of the stock item, as GTK shows it beside a menu item ("Ctrl+N");
// "" for an item GTK does not know or that has no key.
std::string StockItemKey(const char* stockId);

}  // namespace qrv::toolkit
