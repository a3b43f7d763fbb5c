/*
 * Keeps a flat list of module items in insertion order, each tied to a window value and to a group
 * fixed when the item is added. Changes and lookups scan the list. The window is the key:
 * AddModuleWindow refuses a second item for it, so at most one item matches, while texts may
 * repeat and can change through Rename.
 */
#include "host/core/device_tree_model.h"

#include <algorithm>

namespace qrv::host {

// The match is exact and case-sensitive: "ethernet" would land in the root.
TreeGroup GroupForNetworkType(const std::string& networkType) {
  if (networkType == "Ethernet") return TreeGroup::Ethernet;
  if (networkType == "Communication Card") return TreeGroup::CommunicationCard;
  if (networkType == "BLX") return TreeGroup::Blx;
  return TreeGroup::Root;
}

bool DeviceTreeModel::AddModuleWindow(std::uintptr_t window, const std::string& title,
                                      const std::string& networkType) {
  if (Find(window)) return false;
  m_items.push_back({window, title, GroupForNetworkType(networkType)});
  return true;
}

bool DeviceTreeModel::Rename(std::uintptr_t window, const std::string& text) {
  auto it = std::find_if(m_items.begin(), m_items.end(),
                         [&](const TreeModuleItem& i) { return i.window == window; });
  if (it == m_items.end()) return false;
  it->text = text;
  return true;
}

bool DeviceTreeModel::Remove(std::uintptr_t window) {
  auto it = std::find_if(m_items.begin(), m_items.end(),
                         [&](const TreeModuleItem& i) { return i.window == window; });
  if (it == m_items.end()) return false;
  m_items.erase(it);
  return true;
}

// The pointer leads into the vector, so adding, removing or resetting can invalidate it; use it
// before the list changes.
const TreeModuleItem* DeviceTreeModel::Find(std::uintptr_t window) const {
  auto it = std::find_if(m_items.begin(), m_items.end(),
                         [&](const TreeModuleItem& i) { return i.window == window; });
  return it == m_items.end() ? nullptr : &*it;
}

// Among items with equal text the earliest added one wins.
std::optional<std::uintptr_t> DeviceTreeModel::FindByText(const std::string& text) const {
  auto it = std::find_if(m_items.begin(), m_items.end(),
                         [&](const TreeModuleItem& i) { return i.text == text; });
  if (it == m_items.end()) return std::nullopt;
  return it->window;
}

std::vector<TreeModuleItem> DeviceTreeModel::ItemsIn(TreeGroup group) const {
  std::vector<TreeModuleItem> items;
  std::copy_if(m_items.begin(), m_items.end(), std::back_inserter(items),
               [&](const TreeModuleItem& i) { return i.group == group; });
  return items;
}

}  // namespace qrv::host
