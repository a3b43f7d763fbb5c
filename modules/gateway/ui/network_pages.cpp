/*
 * Turns a page entry into a sheet entry by its dialog id. The page object is made at once, but its
 * window only when the sheet calls makePanel with a parent, so the two must be of matching types;
 * Fill sets both from one list of types to keep them so.
 */
#include "modules/gateway/ui/network_pages.h"

#include "modules/framework/core/ip_filter_page.h"
#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/gateway/core/basic_page.h"
#include "modules/gateway/core/overview_page.h"
#include "modules/gateway/core/security_page.h"
#include "modules/gateway/core/variant_limits.h"
#include "modules/gateway/ui/basic_panel.h"
#include "modules/gateway/ui/overview_panel.h"

namespace gw::ui {
namespace {

// The page object and a window maker for it.
template <class Page, class Panel, class PanelPage = Page, class... Args>
void Fill(fw::ui::SheetPage& entry, Args&&... args) {
  entry.page = std::make_unique<Page>(std::forward<Args>(args)...);
  entry.makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
    // The cast is unchecked and relies on being handed the page made above. PanelPage is the type
    // the panel's constructor takes, which for Security is the framework's class.
    return new Panel(parent, static_cast<PanelPage&>(page), sheet);
  };
}

}  // namespace

bool MakeNetworkPage(const PageEntry& pageEntry, fw::ui::SheetPage& entry) {
  switch (pageEntry.dialogId) {
    case IDD_OVERVIEW:
      Fill<gw::COverViewDlg, COverViewPanel>(entry);
      return true;
    case IDD_BASIC:
      // An entry without limits gets the KQ-30 timer ranges and default rules.
      Fill<gw::CBasicDlg, CBasicPanel>(
          entry, pageEntry.limits ? pageEntry.limits->timers : kKq30TimerRanges,
          pageEntry.limits ? pageEntry.limits->basic : BasicRules{});
      return true;
    case IDD_IP_FILTER:
      Fill<fw::CIPFilterDlg, fw::ui::CIPFilterPanel>(entry, kIpFilterDialogId);
      return true;
    case IDD_SECURITY:
      Fill<gw::CSecurityDlg, fw::ui::CSecurityPanel, fw::CSecurityDlg>(entry);
      return true;
    default:
      return false;
  }
}

}  // namespace gw::ui
