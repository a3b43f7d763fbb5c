// The tool-project import: a flag byte (bit 0 the import mode, bit 1 a named
// node, bit 2 the Ilkara family instead of Orunel), the tool's <name>.ini, a
// NUL byte, then EIPNodeList.ini. The import adds only whole records within
// the family's limits, keeps records to configured slots, and creates at
// most one project file in its folder.
#include <filesystem>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  ++data;
  --size;
  std::size_t split = 0;
  while (split < size && data[split] != 0) ++split;
  const std::string folder = fuzz::TempFolder();
  // Project files of earlier inputs would be loaded instead of created.
  for (const auto& entry : std::filesystem::directory_iterator(folder)) std::filesystem::remove_all(entry.path());
  fuzz::WriteTempFile("Line.ini", data, split);
  const std::size_t nodes = split < size ? split + 1 : size;
  const std::string nodeList = fuzz::WriteTempFile("EIPNodeList.ini", data + nodes, size - nodes);

  blx::RecordingTree tree;
  blx::DocServices services;
  services.tree = &tree;
  blx::CBrellixDoc doc(services);
  doc.OnNewDocument();
  doc.Parts().records.comm[blx::kPLCSeries] = (flags & 4) ? blx::kIlkara : blx::kOrunel;
  doc.Import().importMode = (flags & 1) != 0;
  if (flags & 2) {
    doc.Import().nodeSection = "Node_1";
    doc.Import().nodeListPath = nodeList;
  }
  doc.ImportHardwareConfig(folder, "Line");
  FUZZ_CHECK(doc.Parts().records.Modules().Count() <= doc.Parts().edits.ModuleLimit());
  for (int i = 0; i < doc.Parts().records.Modules().Count(); ++i)
    FUZZ_CHECK(doc.Parts().slots.IsSynchIdConfigured(doc.Parts().records.Modules().Get(i)->SyncId));
  // The two inputs and at most the one project file the import created.
  int files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  FUZZ_CHECK(files <= 3);
  return 0;
}
