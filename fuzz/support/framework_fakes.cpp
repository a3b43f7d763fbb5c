/*
 * Plays a device for a module document: queued bytes come back as replies, shaped as the link type
 * needs. SendData keeps the last request without framing and checksum, and RecvData copies fields
 * of it into replies marked as answers, so a request has to go out before its reply is read.
 * Shared documents are reset, not rebuilt, between inputs, and Snapshot flattens the node table
 * into bytes that two states can be compared by.
 */
#include "fuzz/support/framework_fakes.h"

#include <algorithm>
#include <cstring>

#include "comm/wire/byte_order.h"
#include "modules/kq40/core/kq40_profile.h"
#include "comm/wire/slip.h"
#include "fuzz/support/temp_files.h"
#include "platform/archive.h"

namespace fuzz {

using comm::wire::RequestHeader;

int ReplayLink::SendData(const std::uint8_t* data, int length) {
  Bytes wire(data, data + length);
  if (commType == fw::kLinkSerial) {
    const std::size_t n = comm::wire::SlipDecode(wire.data(), wire.size());
    // n counts the checksum byte, which is dropped here. A frame that decodes to nothing leaves an
    // empty request instead of letting n - 1 wrap around.
    wire.resize(n > 0 ? n - 1 : 0);
  }
  lastRequest = std::move(wire);
  return length;
}

int ReplayLink::RecvData(std::uint8_t* buffer, int capacity) {
  if (replies.empty() || capacity <= 0) return 0;
  Reply r = std::move(replies.front());
  replies.pop_front();
  // Both sides must hold a whole header before fields are copied; a shorter reply goes out as it
  // was queued.
  if (r.answer && r.bytes.size() >= RequestHeader::kSize &&
      lastRequest.size() >= RequestHeader::kSize) {
    // Transaction id and MAC as the request had them.
    std::memcpy(r.bytes.data() + RequestHeader::kTransactionOffset,
                lastRequest.data() + RequestHeader::kTransactionOffset, 4);
    // The reply to a search keeps the MAC it was queued with.
    if (comm::wire::GetBE16(lastRequest.data() + RequestHeader::kCommandOffset) != comm::wire::kCmdSearch)
      std::memcpy(r.bytes.data() + RequestHeader::kMacOffset,
                  lastRequest.data() + RequestHeader::kMacOffset, 6);
  }
  if (r.frame && commType == fw::kLinkSerial) {
    const std::size_t n = r.bytes.size();
    r.bytes.push_back(comm::wire::ChecksumByte(r.bytes.data(), n));
    // Encoding works in place, so the buffer first grows to the worst case for data plus checksum
    // and is then cut to the framed length.
    r.bytes.resize(comm::wire::SlipWorstCase(n + 1));
    r.bytes.resize(comm::wire::SlipEncode(r.bytes.data(), n + 1, r.bytes.size()));
  }
  // Bytes beyond the capacity are lost, as the reply has already left the queue.
  const std::size_t n = std::min(r.bytes.size(), static_cast<std::size_t>(capacity));
  std::copy_n(r.bytes.begin(), n, buffer);
  return static_cast<int>(n);
}

FakeDocument::FakeDocument(const std::string& configFolder, Factory make) {
  fw::DocumentServices services{link, pacer, progress, ui, host, state, configFolder};
  // An empty factory tests false and selects the plain core.
  doc = make ? make(services) : std::make_unique<fw::ModuleDocumentCore>(kq40::Profile(), services);
  doc->OnNewDocument();
}

void FakeDocument::Reset() {
  link = ReplayLink{};
  state.bytes.clear();
  doc->OnNewDocument();
  doc->SetLoginRequired(false);
  fw::ModuleConfigProtocol& protocol = doc->Protocol();
  // Timing and password live in the protocol object; putting them back keeps one input's changes
  // from reaching the next.
  protocol.timing = Profile().timing;
  protocol.loginPassword.clear();
  // Runs over the whole capacity, not Count(), so flags in records past the count are cleared too.
  for (int i = 0; i < fw::NodeTable::kCapacity; ++i) {
    doc->Nodes()[i].selected = 0;
    doc->Nodes()[i].present = 0;
  }
}

FakeDocument& ChooseByFirstByte(FakeDocument* const* documents, std::size_t count,
                                const std::uint8_t** data, std::size_t* size) {
  // Empty input selects document 0. With three documents a first byte of 7 selects index 1, and
  // count must not be zero.
  std::uint8_t which = 0;
  if (*size > 0) {
    which = **data;
    ++*data;
    --*size;
  }
  FakeDocument& d = *documents[which % count];
  d.Reset();
  return d;
}

FakeDocument& SharedDocument() {
  static FakeDocument d(TempFolder() + "/Config");
  d.Reset();
  return d;
}

void FakeDocument::AddNode(std::uint8_t macLast, std::uint32_t ip, std::uint16_t firmware) {
  RequestHeader h;
  h.SetTypeCode(Profile().typeCode);
  h.SetMac({0x00, 0x60, 0xE9, 0x00, 0x00, macLast});
  h.SetFirmwareVersion(firmware);
  // The profile must have a block 0; a smaller one is padded with zeros to 64 bytes.
  Bytes block0(std::max<std::size_t>(Profile().FindBlock(0)->size, 64), 0);
  const std::string name = "node-" + std::to_string(macLast);
  std::memcpy(block0.data() + fw::kBlock0NameOffset, name.data(), name.size());
  comm::wire::PutBE32(block0.data() + fw::kBlock0IpOffset, ip);
  fw::NodeTable& nodes = doc->Nodes();
  nodes.Append(h, block0.data(), block0.size());
  const int index = nodes.Count() - 1;
  nodes.SetFirmwareNumber(index, fw::FirmwareNumber(firmware));
  nodes.SetCurrentIndex(index);
}

Bytes Snapshot(const fw::NodeTable& nodes) {
  platform::ArchiveWriter ar;
  // The count leads, so tables of different length differ from the start.
  ar.WriteI32(nodes.Count());
  for (int i = 0; i < nodes.Count(); ++i) {
    ar.WriteI32(nodes[i].selected);
    ar.WriteI32(nodes[i].present);
    ar.WriteI32(nodes.FirmwareNumberOf(i));
    nodes[i].Serialize(ar);
  }
  return ar.Bytes();
}

}  // namespace fuzz
