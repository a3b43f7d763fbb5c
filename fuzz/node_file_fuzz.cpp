// The node file (*.kq4; fuzz_gateway_node_file: the gateways' *.mod and
// *.eip) imported into the current node: any file either
// loads into that node's blocks only (its own header stays) and exports as
// the same blocks, or is refused and leaves every node as it was.
#include <algorithm>

#include "fuzz/support/check.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "comm/wire/request_header.h"
#include "modules/framework/core/document/node_record.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FakeDocument& d = fuzz::DocumentForInput(&data, &size);
  d.AddNode(1, 0x7F000002);
  d.AddNode(2, 0x7F000003);
  const fuzz::Bytes before = fuzz::Snapshot(d.doc->Nodes());
  const comm::wire::RequestHeader header = d.doc->Nodes()[1].header;
  const std::string path = fuzz::WriteTempFile("node.kq4", data, size);

  if (!d.doc->ImportNodeConfigFrom(path)) {
    FUZZ_CHECK(fuzz::Snapshot(d.doc->Nodes()) == before);
    return 0;
  }
  const comm::wire::RequestHeader& kept = d.doc->Nodes()[1].header;
  FUZZ_CHECK(std::equal(kept.data(), kept.data() + comm::wire::RequestHeader::kSize, header.data()));
  const std::string out = fuzz::TempFolder() + "/export.kq4";
  FUZZ_CHECK(d.doc->ExportNodeConfigTo(out));
  const fuzz::Bytes exported = fuzz::ReadTempFile(out);
  // Type and firmware words, header, then the blocks: the blocks match, but
  // for the bytes no file carries (a password), which come back as zeros.
  const std::size_t blocks = 4 + comm::wire::RequestHeader::kSize;
  fuzz::Bytes expected(data, data + size);
  std::size_t at = blocks;
  for (const fw::BlockLayout& layout : d.Profile().blocks) {
    const std::size_t body = at + layout.ArchiveLength() - layout.ArchivedBytes();
    if (body + layout.ArchivedBytes() <= expected.size())
      fw::ClearArchiveZeroes(layout, expected.data() + body, layout.ArchivedBytes());
    at += layout.ArchiveLength();
  }
  FUZZ_CHECK(exported.size() == size && size >= blocks &&
             std::equal(exported.begin() + blocks, exported.end(), expected.begin() + blocks));
  return 0;
}
