// The device tree's content: the root "Network Type", three fixed groups and
// one item per open module window, found by the window it stands for.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qrv::host {

enum class TreeGroup { Root, Ethernet, CommunicationCard, Blx };

// The group a module's network type places it in; unknown types go to the root.
TreeGroup GroupForNetworkType(const std::string& networkType);

struct TreeModuleItem {
  std::uintptr_t window = 0;  // identifies the module's frame
  std::string text;
  TreeGroup group = TreeGroup::Root;
};

class DeviceTreeModel {
 public:
  // Adds an item for window unless it has one; false when it had one.
  bool AddModuleWindow(std::uintptr_t window, const std::string& title,
                       const std::string& networkType);
  bool Rename(std::uintptr_t window, const std::string& text);
  bool Remove(std::uintptr_t window);
  void Reset() { m_items.clear(); }

  const TreeModuleItem* Find(std::uintptr_t window) const;
  // The window whose item shows text; nullopt when none does.
  std::optional<std::uintptr_t> FindByText(const std::string& text) const;
  // The items of one group in insertion order.
  std::vector<TreeModuleItem> ItemsIn(TreeGroup group) const;
  const std::vector<TreeModuleItem>& Items() const { return m_items; }

 private:
  std::vector<TreeModuleItem> m_items;
};

}  // namespace qrv::host
