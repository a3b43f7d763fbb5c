// Replies of the module configuration protocol (search, block read,
// verified write, login) on UDP and on the serial line, against a KQ-40
// document (fuzz_gateway_protocol: a KQ-30, KQ-31 or KQ-32 one, chosen by a
// first byte) with one known node.
//
// Input: a mode byte (transaction in bits 0-1, serial link in bit 2), then
// replies, each a flags byte (bit 0: takes the request's transaction id and
// MAC; bit 1: serial checksum and framing added) and a length-prefixed body.
#include <set>

#include "fuzz/support/check.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/input_reader.h"
#include "fuzz/support/temp_files.h"

namespace {

// Nothing of a login code stays in a record, whatever the device echoes.
void CheckNoLoginCode(const fw::NodeTable& nodes) {
  for (int i = 0; i < nodes.Count(); ++i) FUZZ_CHECK(nodes[i].header.Code() == comm::wire::LoginCode{});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::FakeDocument& d = fuzz::DocumentForInput(&data, &size);
  fuzz::InputReader in(data, size);
  const std::uint8_t mode = in.Byte();
  d.link.commType = (mode & 4) ? fw::kLinkSerial : fw::kLinkEthernet;
  while (!in.Empty() && d.link.replies.size() < 300) {
    const std::uint8_t flags = in.Byte();
    d.link.replies.push_back({in.Chunk(), (flags & 1) != 0, (flags & 2) != 0});
  }
  d.AddNode(1, 0x7F000002);
  fw::ModuleConfigProtocol& protocol = d.doc->Protocol();
  fw::NodeTable& nodes = d.doc->Nodes();

  switch (mode & 3) {
    case 0: {
      protocol.BroadcastSearch();
      FUZZ_CHECK(nodes.Count() <= fw::NodeTable::kMaxNodes);
      std::set<comm::wire::MacAddress> macs;
      for (int i = 0; i < nodes.Count(); ++i) {
        FUZZ_CHECK(nodes[i].header.TypeCode() == d.Profile().typeCode);
        FUZZ_CHECK(macs.insert(nodes[i].header.Mac()).second);
      }
      break;
    }
    case 1: {
      const comm::wire::MacAddress mac = nodes[0].header.Mac();
      protocol.ReadAllBlocks();
      FUZZ_CHECK(nodes.Count() == 1 && nodes[0].header.Mac() == mac);
      break;
    }
    case 2: {
      const comm::wire::MacAddress mac = nodes[0].header.Mac();
      protocol.WorkRecord() = nodes[0];
      protocol.WriteBlockVerified(static_cast<std::uint16_t>(mode >> 3));
      FUZZ_CHECK(nodes.Count() == 1 && nodes[0].header.Mac() == mac);
      break;
    }
    default:
      protocol.Login("pw12");
      break;
  }
  CheckNoLoginCode(nodes);
  return 0;
}
