// The document and view of a controller without the time and mail blocks
// (RtuFromFirmwareProfile): the family's document on the variant's profile
// and a view of the family's pages, RTU Mapping from firmware 1.60. A
// variant names its profile and its Basic page's IP configuration choices.
#pragma once

#include "modules/controller/core/family_page_rules.h"
#include "modules/controller/ui/family_document.h"
#include "modules/controller/ui/family_pages.h"
#include "modules/framework/core/protocol/module_profile.h"
#include "modules/framework/ui/page_table_view.h"

namespace ctl {

template <const fw::ModuleProfile& (*ProfileOf)(), int IpConfigChoices>
struct RtuFromFirmwareModule {
  class Document : public FamilyDocument {
   public:
    Document() : FamilyDocument(ProfileOf()) {}
  };

  static const fw::ui::PageCatalogue& Catalogue() {
    static const fw::ui::PageCatalogue catalogue = ControllerCatalogue(ProfileOf(), IpConfigChoices);
    return catalogue;
  }

  class View : public fw::ui::PageTableView {
   public:
    View() : PageTableView(RtuFromFirmwarePageRules(), Catalogue()) {}
  };
};

}  // namespace ctl
