// The module state the host hands back from a project (command 10901), to
// KQ-40 or (fuzz_gateway_state) a gateway module: any
// bytes either load, and store again as the same bytes, or are refused and
// leave the node table exactly as it was. No bytes at all (a document that
// stored none) load as nothing and change nothing.
#include <algorithm>

#include "fuzz/support/check.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "modules/framework/core/document/node_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FakeDocument& d = fuzz::DocumentForInput(&data, &size);
  d.AddNode(1, 0x7F000002);
  d.AddNode(2, 0x7F000003, 0x0203);
  const fuzz::Bytes before = fuzz::Snapshot(d.doc->Nodes());
  d.state.bytes.assign(data, data + size);

  if (!d.doc->LoadFromHost() || size == 0) {
    FUZZ_CHECK(fuzz::Snapshot(d.doc->Nodes()) == before);
    return 0;
  }
  FUZZ_CHECK(d.doc->Nodes().Count() <= fw::NodeTable::kMaxNodes);
  FUZZ_CHECK(d.doc->StoreToHost());
  // What was stored is what was loaded, but for the node flags a load sets:
  // selected cleared, present set (bytes after the last node are not read).
  fuzz::Bytes expected(data, data + std::min(size, d.state.bytes.size()));
  const std::size_t perNode = 4 + comm::wire::RequestHeader::kSize + d.Profile().FindBlock(0)->ArchivedBytes();
  const std::uint8_t flag = d.Profile().stateKeepsPresentFlag ? 1 : 0;
  const fw::BlockLayout& block0 = *d.Profile().FindBlock(0);
  for (std::size_t at = 4; at + 4 <= expected.size(); at += perNode) {
    std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(at), 4, 0);
    expected[at] = flag;
    // Bytes no state carries (the header's login code, block 0's password)
    // store as zeros.
    const std::size_t code = at + 4 + comm::wire::RequestHeader::kLoginCodeOffset;
    if (code + 4 <= expected.size()) std::fill_n(expected.begin() + static_cast<std::ptrdiff_t>(code), 4, 0);
    const std::size_t b0 = at + 4 + comm::wire::RequestHeader::kSize;
    if (b0 + block0.ArchivedBytes() <= expected.size())
      fw::ClearArchiveZeroes(block0, expected.data() + b0, block0.ArchivedBytes());
  }
  FUZZ_CHECK(d.state.bytes == expected);
  return 0;
}
