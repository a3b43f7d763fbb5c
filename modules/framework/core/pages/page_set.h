// Which property pages a node's sheet shows, in order: a module states its
// pages once as a table of entries, each with the nodes it is shown for.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modules/framework/core/pages/page_variant.h"

namespace fw {

struct PageEntry {
  int dialogId = 0;
  std::string caption;
  // False for the pages that stay closed while the device waits for a login.
  bool allowedWhileLocked = true;
  // The module's value table for this page (its ranges, firmware thresholds),
  // read by the module's catalogue entry for the dialog; null: the page's own.
  PageVariant variant = nullptr;
  bool operator==(const PageEntry&) const = default;
};

// What decides whether a page shows for a node.
struct PageNode {
  int firmwareNumber = 0;
  std::uint16_t subtype = 0;
};

struct PageRule {
  PageEntry page;
  // Null: always shown.
  std::function<bool(const PageNode&)> shownFor = nullptr;
};

// The entries of the rules that show for node, in table order.
std::vector<PageEntry> PageSet(const std::vector<PageRule>& rules, const PageNode& node);

}  // namespace fw
