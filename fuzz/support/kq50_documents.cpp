// The module targets on the controller family: the input's first byte
// chooses the KQ-50 or the KQ-60 document (their block lists, their
// acceptance rules, replies shorter than a block), the rest is the target's
// input.
#include <cstdint>
#include <iterator>
#include <memory>

#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "modules/controller/core/family_document_core.h"
#include "modules/controller/kq50/core/kq50_document_core.h"
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/kq60/core/kq60_profile.h"

namespace fuzz {
namespace {

// Core: the family's, or a controller's own.
template <class Core>
FakeDocument& Family(const fw::ModuleProfile& profile, const std::string& name) {
  return *new FakeDocument(TempFolder() + "/Config-" + name, [&profile](fw::DocumentServices services) {
    return std::make_unique<Core>(profile, services);
  });
}

}  // namespace

FakeDocument& DocumentForInput(const std::uint8_t** data, std::size_t* size) {
  // Made once and kept for the process, as the KQ-40 document is.
  static FakeDocument* documents[] = {&Family<kq50::DocumentCore>(kq50::Profile(), "kq50"),
                                      &Family<ctl::FamilyDocumentCore>(kq60::Profile(), "kq60")};
  return ChooseByFirstByte(documents, std::size(documents), data, size);
}

}  // namespace fuzz
