#include "common/ui/toolkit/automation/stock_keys.h"

#include <gtk/gtk.h>

namespace qrv::toolkit {

std::string StockItemKey(const char* stockId) {
  // The stock items are deprecated in GTK 3, but wx still asks them for
  // every menu item without a key of its own, so the user sees their keys.
  G_GNUC_BEGIN_IGNORE_DEPRECATIONS
  GtkStockItem item{};
  if (!stockId || !gtk_stock_lookup(stockId, &item) || item.keyval == 0) return {};
  G_GNUC_END_IGNORE_DEPRECATIONS
  gchar* text = gtk_accelerator_get_label(item.keyval, item.modifier);
  const std::string key = text ? text : "";
  g_free(text);
  return key;
}

}  // namespace qrv::toolkit
