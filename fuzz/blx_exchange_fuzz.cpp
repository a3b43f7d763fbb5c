// The exchange-folder import: BLXProj.ini, a NUL byte, then PLC_Hw.ini. The
// import never reads past a value or a buffer, adds only whole records, and
// what it read writes back without a fault.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "fuzz/support/check.h"

namespace {

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/blx_exchange_fuzzXXXXXX";
    const char* made = ::mkdtemp(pattern);
    return std::string(made ? made : "/tmp");
  }();
  return folder;
}

void Put(const std::string& path, const std::uint8_t* data, std::size_t size) {
  std::ofstream(path, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                  static_cast<std::streamsize>(size));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::size_t split = 0;
  while (split < size && data[split] != 0) ++split;
  Put(Folder() + "/BLXProj.ini", data, split);
  const std::size_t hw = split < size ? split + 1 : size;
  Put(Folder() + "/PLC_Hw.ini", data + hw, size - hw);

  blx::RecordingTree tree;
  blx::DocServices services;
  services.tree = &tree;
  blx::CBrellixDoc doc(services);
  doc.OnNewDocument();
  doc.ImportExchangeFiles(Folder(), "fuzz");
  for (int i = 0; i < doc.Parts().records.BACnets().Count(); ++i)
    FUZZ_CHECK(doc.Parts().records.GetBACnetObjectCount(i) <= 256);
  FUZZ_CHECK(doc.Parts().records.Modules().Count() <= doc.Parts().edits.ModuleLimit());
  doc.WriteProjectIni();
  return 0;
}
