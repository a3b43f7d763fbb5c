/*
 * Filters a module's page table for one node; pages keep the order of their rules.
 */
#include "modules/framework/core/pages/page_set.h"

namespace fw {

std::vector<PageEntry> PageSet(const std::vector<PageRule>& rules, const PageNode& node) {
  std::vector<PageEntry> pages;
  for (const PageRule& rule : rules)
    if (!rule.shownFor || rule.shownFor(node)) pages.push_back(rule.page);
  return pages;
}

}  // namespace fw
