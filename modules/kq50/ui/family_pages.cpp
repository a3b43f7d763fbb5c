/*
 * Ties each page id to a core page class and the panel class that shows it. One builder serves
 * three modules, whose catalogues differ only in the name and type code given to the overview
 * page.
 */
#include "modules/kq50/ui/family_pages.h"

#include "modules/framework/ui/basic_panel.h"
#include "modules/framework/ui/data_exchange_table_panel.h"
#include "modules/framework/ui/ip_filter_panel.h"
#include "modules/framework/ui/overview_panel.h"
#include "modules/framework/ui/rtu_mapping_panel.h"
#include "modules/framework/ui/security_panel.h"
#include "modules/kq50/core/family_page_set.h"
#include "modules/kq50/core/family_profile.h"

namespace kq50 {

namespace {

fw::ui::PageCatalogue MakeFamilyCatalogue(const fw::ModuleProfile& profile) {
  // Copied here and captured by value, so the factory kept in the catalogue does not depend on
  // this call's locals or parameter.
  const std::string name = profile.name;
  const std::uint16_t typeCode = profile.typeCode;
  return fw::ui::PageCatalogue()
      .Add<fw::ui::COverViewPanel, fw::COverViewDlg>(
          IDD_OVERVIEW,
          [name, typeCode](const fw::PageEntry&) {
            return std::make_unique<fw::COverViewDlg>(name, typeCode);
          })
      .Add<fw::CBasicDlg, fw::ui::CBasicPanel>(IDD_BASIC)
      .Add<fw::CDataExch1Dlg, fw::ui::CDataExch1Panel>(IDD_DATA_EXCHANGE)
      .Add<fw::CRTUDlg, fw::ui::CRTUPanel>(IDD_RTU_MAPPING)
      .Add<fw::CIPFilterDlg, fw::ui::CIPFilterPanel>(IDD_IP_FILTER)
      .Add<fw::CSecurityDlg, fw::ui::CSecurityPanel>(IDD_SECURITY);
}

}  // namespace

const fw::ui::PageCatalogue& Kq50Catalogue() {
  // Built on the first call and then shared; the returned reference stays good until the program's
  // statics are destroyed.
  static const fw::ui::PageCatalogue catalogue = MakeFamilyCatalogue(Kq50Profile());
  return catalogue;
}

const fw::ui::PageCatalogue& Kq60Catalogue() {
  static const fw::ui::PageCatalogue catalogue = MakeFamilyCatalogue(Kq60Profile());
  return catalogue;
}

const fw::ui::PageCatalogue& Kq61Catalogue() {
  static const fw::ui::PageCatalogue catalogue = MakeFamilyCatalogue(Kq61Profile());
  return catalogue;
}

}  // namespace kq50
