// The module state the host hands back from a project (command 10901), to
// a KQ-40, a KQ-10 and a KQ-20 document: any bytes either load, and store again as
// the same bytes, or are refused and leave the node table exactly as it was.
#include <algorithm>

#include "fuzz/support/check.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "modules/framework/core/kq40_profile.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq20/core/kq20_profile.h"

namespace {

void Run(fuzz::FuzzDocument& d, const std::uint8_t* data, std::size_t size) {
  d.AddNode(1, 0x7F000002);
  d.AddNode(2, 0x7F000003, 0x0203);
  const fuzz::Bytes before = fuzz::Snapshot(d.doc->Nodes());
  d.state.bytes.assign(data, data + size);

  if (!d.doc->LoadFromHost()) {
    FUZZ_CHECK(fuzz::Snapshot(d.doc->Nodes()) == before);
    return;
  }
  FUZZ_CHECK(d.doc->Nodes().Count() <= fw::NodeTable::kMaxNodes);
  FUZZ_CHECK(d.doc->StoreToHost());
  // What was stored is what was loaded, but for the selection flags that a
  // load clears (bytes after the last node are not read).
  fuzz::Bytes expected(data, data + std::min(size, d.state.bytes.size()));
  const std::size_t perNode =
      4 + fw::RequestHeader::kSize + d.profile.FindBlock(0)->ArchivedBytes();
  for (std::size_t at = 4; at + 4 <= expected.size(); at += perNode)
    std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(at), 4, 0);
  FUZZ_CHECK(d.state.bytes == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Run(fuzz::SharedDocument(), data, size);
  Run(fuzz::SharedDocument(kq10::Profile(), nullptr), data, size);
  Run(fuzz::SharedDocument(kq20::Profile(), nullptr), data, size);
  return 0;
}
