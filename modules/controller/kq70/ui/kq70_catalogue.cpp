/*
 * Extends the family's Ethernet module catalogue with KQ-70's Data Exchange and IP Filter pages,
 * tying each dialog id to its page and window types. The table is built on the first call and
 * shared afterwards.
 */
#include "modules/controller/kq70/ui/kq70_catalogue.h"

#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/controller/kq70/core/kq70_pages.h"
#include "modules/controller/kq70/core/kq70_profile.h"
#include "modules/controller/kq70/ui/kq70_data_exchange_panel.h"
#include "modules/controller/ui/family_pages.h"

namespace kq70 {

const fw::ui::PageCatalogue& Catalogue() {
  static const fw::ui::PageCatalogue catalogue =
      ctl::EthernetModuleCatalogue(kModuleName, kTypeCode)
          .Add<CDataExch1Dlg, CDataExch1Panel, CDataExch1Dlg>(IDD_DATA_EXCHANGE)
          .Add<CIPFilterDlg, fw::ui::CIPFilterPanel, fw::CIPFilterDlg>(IDD_IP_FILTER);
  return catalogue;
}

}  // namespace kq70
