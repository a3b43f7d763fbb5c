// KQ-90 seeds: search replies of Kesto controllers and their slot words as
// the tests' network writes them, and a module state KQ-90 stored.
#include "fuzz/seeds/kq90_seeds.h"

#include "fuzz/support/kq90_document.h"
#include "fuzz/support/kq90_network.h"
#include "fuzz/support/temp_files.h"
#include "support/kq90_fakes.h"

namespace fuzzseeds {

namespace {

using Bytes = std::vector<std::uint8_t>;

// Writes the words high byte first and fills the answer up with zeros to 16 bytes, so {0x4042}
// becomes 40 42 and fourteen zeros. There is room for eight words; the resize would cut off
// further ones.
Bytes SlotWords(std::initializer_list<std::uint16_t> words) {
  Bytes out;
  for (std::uint16_t w : words) {
    out.push_back(static_cast<std::uint8_t>(w >> 8));
    out.push_back(static_cast<std::uint8_t>(w));
  }
  out.resize(16, 0);
  return out;
}

}  // namespace

void Kq90Seeds(const PutFn& put) {
  const std::uint8_t request[36] = {};
  kq90test::Controller a;
  a.type = 0x0022;
  a.mac = {0x00, 0x18, 0x23, 0x22, 0x00, 0x12};
  a.ip = 0x7F00000C;
  // A copy of a, so the two controllers keep the first five MAC bytes in common and differ in
  // type, last MAC byte and address.
  kq90test::Controller b = a;
  b.type = 0x0405;
  b.mac[5] = 0x11;
  b.ip = 0x7F00000B;
  {
    Bytes input{0};  // Ethernet
    fuzz::AppendKq90Chunk(input, fuzz::kDatagramOfThisSearch, kq90test::SearchReply(a, request));
    fuzz::AppendKq90Chunk(input, fuzz::kSlotAnswer, SlotWords({0x4042}));
    fuzz::AppendKq90Chunk(input, fuzz::kDatagramOfThisSearch, kq90test::SearchReply(b, request, 98));
    fuzz::AppendKq90Chunk(input, fuzz::kSlotAnswer, SlotWords({0x4041, 0x4042}));
    // The first controller's reply once more, but under the plain datagram kind, and with no slot
    // answer after it.
    fuzz::AppendKq90Chunk(input, fuzz::kDatagram, kq90test::SearchReply(a, request));
    put("kq90_slot_probe", "two-controllers", input);
  }
  {
    Bytes input{1};  // serial: the type query's answer, then the slot words
    fuzz::AppendKq90Chunk(input, fuzz::kSerialAnswer, Bytes{0x00, 0x01, 0x00, 0x22});
    fuzz::AppendKq90Chunk(input, fuzz::kSerialAnswer, SlotWords({0x4042, 0x4041}));
    put("kq90_slot_probe", "serial", input);
  }
  fuzz::FakeDocument kq90(fuzz::TempFolder() + "/Config-kq90", fuzz::Kq90DocumentFactory());
  kq90.AddNode(1, 0x7F00000B, 0x0102);
  kq90.AddNode(2, 0x7F00000C, 0x0102);
  // The nodes reach state.bytes through this call, so it has to come after both AddNode calls and
  // before the Put.
  kq90.doc->StoreToHost();
  put("kq90_state", "two-controllers", kq90.state.bytes);
}

}  // namespace fuzzseeds
