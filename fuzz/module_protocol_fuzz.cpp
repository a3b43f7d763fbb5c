// Replies of the module configuration protocol (search, block read,
// verified write, login) on UDP and on the serial line, against a KQ-40
// document and a KQ-10 document (its profile and acceptance rules), each
// with one known node.
//
// Input: a mode byte (transaction in bits 0-1, serial link in bit 2), then
// replies, each a flags byte (bit 0: takes the request's transaction id and
// MAC; bit 1: serial checksum and framing added) and a length-prefixed body.
// The written block is bits 3-7 of the mode byte: KQ-40's block id, the
// index into KQ-10's and KQ-20's block tables.
#include <set>

#include "fuzz/support/check.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/input_reader.h"
#include "fuzz/support/temp_files.h"
#include "modules/framework/core/kq40_profile.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/kq10_protocol.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_protocol.h"

namespace {

// Nothing of a login code stays in a record, whatever the device echoes.
void CheckNoLoginCode(const fw::NodeTable& nodes) {
  for (int i = 0; i < nodes.Count(); ++i) FUZZ_CHECK(nodes[i].header.Code() == fw::LoginCode{});
}

fuzz::FuzzDocument& Kq10Document() {
  return fuzz::SharedDocument(
      kq10::Profile(), [](const fw::ModuleProfile& p, fw::NodeTable& n, fw::ProtocolServices s) {
        return std::make_unique<kq10::CKQ10Protocol>(p, n, s);
      });
}

fuzz::FuzzDocument& Kq20Document() {
  return fuzz::SharedDocument(
      kq20::Profile(), [](const fw::ModuleProfile& p, fw::NodeTable& n, fw::ProtocolServices s) {
        return std::make_unique<kq20::CKQ20Protocol>(p, n, s);
      });
}

void Run(fuzz::FuzzDocument& d, std::uint8_t mode, std::uint16_t writeBlock,
         const std::vector<fuzz::ReplayLink::Reply>& replies) {
  d.link.commType = (mode & 4) ? fw::kLinkSerial : fw::kLinkEthernet;
  d.link.replies.assign(replies.begin(), replies.end());
  d.AddNode(1, 0x7F000002);
  fw::ModuleConfigProtocol& protocol = d.doc->Protocol();
  fw::NodeTable& nodes = d.doc->Nodes();

  switch (mode & 3) {
    case 0: {
      protocol.BroadcastSearch();
      FUZZ_CHECK(nodes.Count() <= fw::NodeTable::kMaxNodes);
      std::set<fw::MacAddress> macs;
      for (int i = 0; i < nodes.Count(); ++i) {
        FUZZ_CHECK(nodes[i].header.TypeCode() == d.profile.typeCode);
        FUZZ_CHECK(macs.insert(nodes[i].header.Mac()).second);
      }
      break;
    }
    case 1: {
      const fw::MacAddress mac = nodes[0].header.Mac();
      protocol.ReadAllBlocks();
      FUZZ_CHECK(nodes.Count() == 1 && nodes[0].header.Mac() == mac);
      break;
    }
    case 2: {
      const fw::MacAddress mac = nodes[0].header.Mac();
      protocol.WorkRecord() = nodes[0];
      protocol.WriteBlockVerified(writeBlock);
      FUZZ_CHECK(nodes.Count() == 1 && nodes[0].header.Mac() == mac);
      break;
    }
    default:
      protocol.Login("pw12");
      break;
  }
  CheckNoLoginCode(nodes);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader in(data, size);
  const std::uint8_t mode = in.Byte();
  std::vector<fuzz::ReplayLink::Reply> replies;
  while (!in.Empty() && replies.size() < 300) {
    const std::uint8_t flags = in.Byte();
    replies.push_back({in.Chunk(), (flags & 1) != 0, (flags & 2) != 0});
  }
  const int written = mode >> 3;
  Run(fuzz::SharedDocument(), mode, static_cast<std::uint16_t>(written), replies);
  const auto& kq10Blocks = kq10::Profile().blocks;
  Run(Kq10Document(), mode, kq10Blocks[static_cast<std::size_t>(written) % kq10Blocks.size()].id,
      replies);
  const auto& kq20Blocks = kq20::Profile().blocks;
  Run(Kq20Document(), mode, kq20Blocks[static_cast<std::size_t>(written) % kq20Blocks.size()].id,
      replies);
  return 0;
}
