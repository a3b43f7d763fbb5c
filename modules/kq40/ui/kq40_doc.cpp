/*
 * Hands the module's profile to the framework's document base on construction.
 */
#include "modules/kq40/ui/kq40_doc.h"

#include "modules/kq40/core/kq40_profile.h"

namespace kq40 {

CKQ40Doc::CKQ40Doc() : fw::ui::ModuleDocument(kq40::Profile()) {}

}  // namespace kq40
