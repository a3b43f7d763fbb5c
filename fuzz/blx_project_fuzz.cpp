// The Brellix project file (*.blx): a refused input opens nothing and leaves
// the document as it was; what an accepted input saves reloads and saves
// again unchanged.
#include "brellix/core/brellix_doc.h"
#include "brellix/core/project_file.h"
#include "brellix/core/recording_services.h"
#include "fuzz/support/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> file(data, data + size);
  blx::RecordingTree tree;
  blx::DocServices services;
  services.tree = &tree;
  blx::CBrellixDoc doc(services);
  if (!doc.LoadFromBytes(file, "fuzz.blx")) {
    FUZZ_CHECK(doc.Parts().records.Modules().Count() == 0 && doc.Parts().records.GroupLists().Count() == 0 &&
               doc.Parts().records.Sequences().Count() == 0 && doc.Parts().records.ModbusAdvances().Count() == 0 &&
               doc.Parts().records.BACnets().Count() == 0);
    FUZZ_CHECK(tree.Dump().empty());
    return 0;
  }
  // A map keeps every object its count names, up to its 256 rows.
  for (int i = 0; i < doc.Parts().records.BACnets().Count(); ++i)
    FUZZ_CHECK(doc.Parts().records.GetBACnetObjectCount(i) <= 256);
  const std::vector<std::uint8_t> saved = doc.SaveToBytes();
  blx::ProjectRecords again;
  FUZZ_CHECK(blx::LoadProject(saved, again) == blx::ProjectLoad::kOk);
  FUZZ_CHECK(blx::StoreProject(again) == saved);
  return 0;
}
