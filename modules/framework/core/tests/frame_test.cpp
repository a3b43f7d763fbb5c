// Frames: SLIP and checksum, the header's byte layout, firmware numbers,
// transaction ids.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "modules/framework/core/protocol/module_profile.h"
#include "comm/wire/request_header.h"
#include "comm/wire/slip.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/protocol/transaction_ids.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// SlipEncode works in place, so the vector is first grown to the worst case for n bytes and
// afterwards cut to the length it returns.
Bytes Encode(Bytes data) {
  const std::size_t n = data.size();
  data.resize(fw::SlipWorstCase(n));
  data.resize(fw::SlipEncode(data.data(), n, data.size()));
  return data;
}

// Decoding also happens in place; the returned length cuts off what follows the first frame.
Bytes Decode(Bytes wire) {
  wire.resize(fw::SlipDecode(wire.data(), wire.size()));
  return wire;
}

TEST(Slip, EncodesEscapesAndRoundTrips) {
  // 0xDB is escaped as DB DD, whereas 0xDC has a meaning only after an escape and passes
  // unchanged. An END byte stands at both ends.
  EXPECT_EQ(Encode({0xDB, 0xDC}), (Bytes{0xC0, 0xDB, 0xDD, 0xDC, 0xC0}));
  EXPECT_EQ(Encode({0x01, 0xC0, 0x02}), (Bytes{0xC0, 0x01, 0xDB, 0xDC, 0x02, 0xC0}));
  Bytes all;
  for (int i = 0; i < 256; ++i) all.push_back(static_cast<std::uint8_t>(i));
  EXPECT_EQ(Decode(Encode(all)), all);
}

// Two END bytes need two bytes each plus the two framing ENDs, six in all. A capacity of 5 is one
// short, and the result is 0 rather than a cut frame.
TEST(Slip, EncodeRefusesTooSmallBuffer) {
  Bytes b{0xC0, 0xC0};
  EXPECT_EQ(fw::SlipEncode(b.data(), 2, 5), 0u);
}

TEST(Slip, DecodeTakesOnlyTheFirstFrame) {
  struct Case {
    const char* name;
    Bytes wire;
    Bytes data;
  } cases[] = {
      {"noise before the first END", {0x11, 0x22, 0xC0, 0x01, 0x02, 0xC0}, {0x01, 0x02}},
      {"repeated END restarts", {0xC0, 0xC0, 0xC0, 0x05, 0xC0}, {0x05}},
      {"bytes after the frame ignored", {0xC0, 0x07, 0xC0, 0x08, 0xC0}, {0x07}},
      {"ESC with another byte kept", {0xC0, 0xDB, 0x41, 0xC0}, {0xDB, 0x41}},
      {"escaped END and ESC", {0xC0, 0xDB, 0xDC, 0xDB, 0xDD, 0xC0}, {0xC0, 0xDB}},
      {"no END at all", {0x01, 0x02}, {}},
      {"unterminated frame keeps data", {0xC0, 0x09, 0x0A}, {0x09, 0x0A}},
  };
  for (const auto& c : cases) EXPECT_EQ(Decode(c.wire), c.data) << c.name;
}

// The frame holds one byte, and the other four are zeroed, so neither the noise before it nor the
// bytes behind it can be taken for data.
TEST(Slip, DecodeClearsTheRestOfTheBuffer) {
  Bytes wire{0x99, 0xC0, 0x01, 0xC0, 0x55};
  const std::size_t n = fw::SlipDecode(wire.data(), wire.size());
  EXPECT_EQ(n, 1u);
  EXPECT_EQ(wire, (Bytes{0x01, 0, 0, 0, 0}));
}

// The bytes add up to 0x109, so the checksum byte is 0xF7 and the low byte of the sum becomes 0.
// Flipping one bit breaks that, and an empty buffer never passes although its sum is 0.
TEST(Checksum, MakesTheSumZero) {
  Bytes b{0x04, 0x05, 0x00, 0x01, 0xFF};
  b.push_back(fw::ChecksumByte(b.data(), b.size()));
  EXPECT_TRUE(fw::ChecksumOk(b.data(), b.size()));
  b[0] ^= 1;
  EXPECT_FALSE(fw::ChecksumOk(b.data(), b.size()));
  EXPECT_FALSE(fw::ChecksumOk(b.data(), 0));
}

// The two-byte fields start at 0, 2, 8, 16, 18 and 32, the transaction id at 4, the MAC at 10 and
// the login code at 20. ClearNodeFields zeroes bytes 10 to 33, from the MAC through the firmware
// version, and keeps the type code.
TEST(RequestHeader, FieldsAreBigEndianAtTheirOffsets) {
  fw::RequestHeader h;
  h.SetTypeCode(0x0405);
  h.SetVersion(1);
  h.SetTransactionId(0x11223344);
  h.SetCommand(4);
  h.SetMac({1, 2, 3, 4, 5, 6});
  h.SetBlockId(32);
  h.SetLoginState(2);
  h.SetCode(fw::LoginCodeFromPassword("ab"));
  h.SetFirmwareVersion(0x0209);
  const Bytes expected{0x04, 0x05, 0x00, 0x01, 0x11, 0x22, 0x33, 0x44, 0x00, 0x04, 1, 2,
                       3,    4,    5,    6,    0x00, 0x20, 0x00, 0x02, 'a',  'b',  0, 0,
                       0,    0,    0,    0,    0,    0,    0,    0,    0x02, 0x09, 0, 0};
  EXPECT_EQ(Bytes(h.data(), h.data() + 36), expected);
  h.ClearNodeFields();
  EXPECT_EQ(Bytes(h.data() + 10, h.data() + 34), Bytes(24, 0));
  EXPECT_EQ(h.TypeCode(), 0x0405);
}

TEST(LoginCode, TakesFourCharactersZeroPadded) {
  EXPECT_EQ(fw::LoginCodeFromPassword("abcdef"), (fw::LoginCode{'a', 'b', 'c', 'd'}));
  EXPECT_EQ(fw::LoginCodeFromPassword("x"), (fw::LoginCode{'x', 0, 0, 0}));
  EXPECT_EQ(fw::LoginCodeFromPassword(""), (fw::LoginCode{0, 0, 0, 0}));
}

// The word's hex digits are read as decimal text, the high byte before the point: 0x0216 shows as
// 2.16 and gives 216. Reading stops at the first letter, so a missing last digit counts as 0.
TEST(FirmwareNumber, ReadsTheShownTextExactly) {
  struct Case {
    std::uint16_t word;
    int number;
  } cases[] = {
      {0x0209, 209},  // 2.09 (floating point gave 208)
      {0x0208, 208}, {0x0216, 216}, {0x0100, 100}, {0x0190, 190}, {0x0200, 200},
      {0x0229, 229},  // 2.29
      {0x0257, 257},  // 2.57
      {0x0A01, 0},    // "a.01" reads as 0
      {0x021A, 210},  // "2.1a": the text stops at 'a'
      {0x0000, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(fw::FirmwareNumber(c.word), c.number) << std::hex << c.word;
}

TEST(TransactionIds, NeverRepeatTheLastAndSpreadOut) {
  fw::TransactionIds ids;
  std::set<std::uint32_t> seen;
  std::uint32_t last = 0;
  for (int i = 0; i < 10000; ++i) {
    const std::uint32_t id = ids.Next();
    EXPECT_NE(id, last);
    EXPECT_NE(id, 0u);
    last = id;
    seen.insert(id);
  }
  // More than 9990 distinct values in 10000 draws leaves room for a few chance repeats, which only
  // neighbours are forbidden.
  EXPECT_GT(seen.size(), 9990u);
  // Two generators created together do not share a sequence.
  fw::TransactionIds a, b;
  EXPECT_NE(a.Next(), b.Next());
}

}  // namespace
