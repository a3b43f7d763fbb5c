// The family's page catalogues: every page of a node's sheet is made by
// its own maker (none left as an empty page) and reports the dialog id it
// is shown under, RTU Mapping on 653 like the rest of the family's sheet.
#include <gtest/gtest.h>

#include <vector>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/controller/core/family_page_rules.h"
#include "modules/controller/ui/family_pages.h"
#include "modules/controller/kq50/core/kq50_page_set.h"
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/kq60/core/kq60_profile.h"
#include "modules/controller/kq61/core/kq61_profile.h"

namespace {

struct CatalogueCase {
  const char* module;
  fw::ui::PageCatalogue catalogue;  // as the module builds it
  const std::vector<fw::PageRule>& (*rules)();
  std::vector<int> dialogs;  // the sheet's pages in order, firmware 1.60
};

TEST(FamilyCatalogue, EveryPageReportsTheDialogItIsShownUnder) {
  const CatalogueCase cases[] = {
      {"KQ-50", ctl::ControllerCatalogue(kq50::Profile(), kq50::kIpConfigChoices), kq50::PageRules,
       {600, 601, 652, 104, 653, 605, 606}},
      {"KQ-60", ctl::ControllerCatalogue(kq60::Profile(), kq60::kIpConfigChoices),
       ctl::RtuFromFirmwarePageRules, {600, 601, 652, 653, 605, 606}},
      {"KQ-61", ctl::ControllerCatalogue(kq61::Profile(), kq61::kIpConfigChoices),
       ctl::RtuFromFirmwarePageRules, {600, 601, 652, 653, 605, 606}},
  };
  for (const CatalogueCase& c : cases) {
    const std::vector<fw::PageEntry> entries = fw::PageSet(c.rules(), fw::PageNode{160, 0});
    std::vector<int> shown;
    for (const fw::PageEntry& entry : entries) {
      shown.push_back(entry.dialogId);
      const fw::ui::SheetPage sheetPage = c.catalogue.MakeSheetPage(entry);
      ASSERT_NE(sheetPage.page, nullptr) << c.module << " " << entry.dialogId;
      EXPECT_EQ(sheetPage.page->DialogId(), entry.dialogId) << c.module << " " << entry.caption;
      EXPECT_EQ(dynamic_cast<const fw::PendingPage*>(sheetPage.page.get()), nullptr)
          << c.module << " " << entry.caption << " has no page of its own";
    }
    EXPECT_EQ(shown, c.dialogs) << c.module;
  }
}

}  // namespace
