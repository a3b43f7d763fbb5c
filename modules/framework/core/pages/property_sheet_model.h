// The property sheet without its window: the pages in order, which of them
// have a window yet, the page change veto, Apply to the created pages only,
// and the refresh that reaches every created page.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/framework/core/protocol/module_profile.h"

namespace fw {

class PropertySheetModel {
 public:
  void AddPage(std::unique_ptr<SettingsPage> page);

  std::size_t PageCount() const { return m_pages.size(); }
  SettingsPage& Page(std::size_t index) { return *m_pages.at(index).page; }
  bool IsCreated(std::size_t index) const { return m_pages.at(index).created; }
  int ActiveIndex() const { return m_active; }

  // Shows a page: false (and the sheet stays where it was) when the page
  // refuses. The first showing creates the page: its OnInitDialog runs.
  // onCreate lets the window side build the controls first.
  template <typename OnCreate>
  bool Activate(std::size_t index, OnCreate&& onCreate) {
    if (index >= m_pages.size() || !m_pages[index].page->OnSetActive()) return false;
    if (m_active >= 0 && static_cast<std::size_t>(m_active) != index)
      m_pages[static_cast<std::size_t>(m_active)].page->OnSheetLeave();
    if (!m_pages[index].created) {
      m_pages[index].created = true;
      onCreate(index);
      m_pages[index].page->OnInitDialog();
    }
    m_active = static_cast<int>(index);
    return true;
  }
  bool Activate(std::size_t index) {
    return Activate(index, [](std::size_t) {});
  }

  // Apply (and OK): first the checks of every created page, then OnApply
  // of each in order. False when a page refused: after a refused check no
  // page has written anything; after a refused OnApply the pages after it
  // are not applied. RefusedPage names the page.
  bool Apply();
  std::optional<std::size_t> RefusedPage() const { return m_refusedPage; }
  // Whether Apply should be enabled.
  bool AnyModified() const;
  // Forwards the refresh to the created pages in order while they answer 0.
  int QuerySiblings();

 private:
  struct Entry {
    std::unique_ptr<SettingsPage> page;
    bool created = false;
  };
  std::vector<Entry> m_pages;
  int m_active = -1;
  std::optional<std::size_t> m_refusedPage;
};

// What the sheet tells the user while the device asks for a login (the
// block pages refuse to open until then): that it is locked and that the
// Security page logs in, in the module's words. Nothing once logged in.
std::optional<ModuleMessage> LockedDeviceNotice(const ModuleDocumentCore* document);

}  // namespace fw
