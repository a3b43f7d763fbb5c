/*
 * Pins down the project file format byte by byte and checks that damaged input is refused.
 * Expected files are built by hand from a header, item bytes and a checksum, then compared with
 * what EncodeProject writes or handed to DecodeProject. Refusals come in three kinds: too short,
 * wrong checksum, and a right checksum over counts that do not fit. The last kind needs bodies
 * sealed with a fresh checksum, because the checksum is judged before the structure.
 */
#include "host/core/project_file.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "comm/ravlink.h"
#include "platform/file_util.h"

using namespace qrv::host;

namespace {

// Takes ints so that values such as 0xAA can be listed without a narrowing error; each is cut to
// its low eight bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
  std::vector<std::uint8_t> out;
  for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
  return out;
}

// A file body with a correct checksum, for files that are sound only by CRC.
std::vector<std::uint8_t> Sealed(std::vector<std::uint8_t> body) {
  // Covers the whole body and goes in low byte first: a checksum of 0x1234 would be appended as
  // 0x34, 0x12.
  const std::uint16_t crc = ProjectChecksum(body.data(), body.size());
  body.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  body.push_back(static_cast<std::uint8_t>(crc >> 8));
  return body;
}

// The marker and version are strings with a one-byte length in front, 12 + 5 = 17 bytes, and the
// count follows at offset 17.
std::vector<std::uint8_t> Header(int count) {
  std::vector<std::uint8_t> b = {11, 'Q', 'u', 'o', 'r', 'v', 'i', 'n', '.', 'e', 'x', 'e',
                                 4,  '1', '.', '2', '3'};
  // Low byte first, so 2 becomes 2, 0, 0, 0. A count of -1 becomes four 0xFF bytes, which the
  // negative-count case relies on.
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(count >> (8 * i)));
  return b;
}

void Append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& more) {
  to.insert(to.end(), more.begin(), more.end());
}

// One item with state bytes and one without, so the tests using this pair cover a byte count of 0
// as well.
const std::vector<ProjectItem> kTwoItems = {
    {"0204", "KQ-40", Bytes({1, 0, 0, 0, 0xAA, 0xBB})},
    {"0405", "KQ-30", {}},
};

}  // namespace

TEST(ProjectFile, EmptyProjectIsMarkerVersionCountAndCrc) {
  const auto bytes = EncodeProject({});
  // 17 bytes of marker and version, 4 of count and 2 of checksum.
  ASSERT_EQ(bytes.size(), 23u);
  auto expected = Header(0);
  // Computed with the link's own CRC instead of ProjectChecksum, which ties the file checksum to
  // the one CRavlink uses.
  const std::uint16_t crc = CRavlink().GetCRC16(expected.data(), static_cast<int>(expected.size()));
  expected.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  expected.push_back(static_cast<std::uint8_t>(crc >> 8));
  EXPECT_EQ(bytes, expected);
}

TEST(ProjectFile, TheShippedEmptyProjectIsOne) {
  // Config/Empty.qrv: the file a first project is saved from (README).
  const char* source = std::getenv("QRV_SOURCE_DIR");
  // getenv returns null when the variable is unset, and a std::string must not be built from null,
  // so the test has to stop here.
  ASSERT_NE(source, nullptr);
  auto file = platform::ReadFileBytes(std::string(source) + "/config/Empty.qrv");
  ASSERT_TRUE(file);
  // Compares the whole file, so even a trailing newline added by an editor would fail.
  EXPECT_EQ(*file, EncodeProject({}));
  EXPECT_TRUE(DecodeProject(file->data(), file->size()).Ok());
}

TEST(ProjectFile, ItemsAreCodeTitleCountAndBytes) {
  auto expected = Header(1);
  // Code and title carry a one-byte length, the state a four-byte count: 2, 0, 0, 0 stands before
  // the two bytes 7 and 9.
  Append(expected, Bytes({4, '0', '2', '0', '4', 5, 'K', 'Q', '-', '4', '0', 2, 0, 0, 0, 7, 9}));
  EXPECT_EQ(EncodeProject({{"0204", "KQ-40", Bytes({7, 9})}}), Sealed(expected));
}

TEST(ProjectFile, RoundTripKeepsOrderAndBytes) {
  const auto bytes = EncodeProject(kTwoItems);
  const auto decoded = DecodeProject(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded.Ok());
  ASSERT_EQ(decoded.items.size(), 2u);
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_EQ(decoded.items[i].code, kTwoItems[i].code);
    EXPECT_EQ(decoded.items[i].title, kTwoItems[i].title);
    EXPECT_EQ(decoded.items[i].state, kTwoItems[i].state);
  }
}

TEST(ProjectFile, LongTitleUsesTheWordLengthPrefix) {
  const std::string title(300, 'T');
  const auto bytes = EncodeProject({{"0204", title, {}}});
  // marker, version, count, code; then 0xFF and the length 300 little-endian
  const std::size_t at = 17 + 4 + 5;
  // The title starts at offset 26. 300 is 0x012C, so the bytes from there on are 0xFF, 0x2C, 0x01.
  EXPECT_EQ(bytes[at], 0xFF);
  EXPECT_EQ(bytes[at + 1], 300 & 0xFF);
  EXPECT_EQ(bytes[at + 2], 300 >> 8);
  const auto decoded = DecodeProject(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded.Ok());
  EXPECT_EQ(decoded.items[0].title, title);
}

TEST(ProjectFile, EveryChangedByteIsRefused) {
  const auto good = EncodeProject(kTwoItems);
  for (std::size_t i = 0; i < good.size(); ++i) {
    // Flips the lowest bit, the highest bit and all eight. A 16-bit CRC catches every change
    // confined to one byte.
    for (int flip : {0x01, 0x80, 0xFF}) {
      auto bad = good;
      bad[i] ^= static_cast<std::uint8_t>(flip);
      const auto decoded = DecodeProject(bad.data(), bad.size());
      // Holds for the length and count bytes too, so the checksum must be tested before any of
      // them is trusted for parsing.
      EXPECT_EQ(decoded.error, ProjectDecodeError::BadChecksum) << "byte " << i;
      EXPECT_TRUE(decoded.items.empty());
    }
  }
}

TEST(ProjectFile, ShortAndTruncatedFilesAreRefused) {
  const auto good = EncodeProject(kTwoItems);
  EXPECT_EQ(DecodeProject(good.data(), 0).error, ProjectDecodeError::TooShort);
  EXPECT_EQ(DecodeProject(good.data(), 1).error, ProjectDecodeError::TooShort);
  // A null pointer is refused before it is read, even when the size given with it looks
  // sufficient.
  EXPECT_EQ(DecodeProject(nullptr, 100).error, ProjectDecodeError::TooShort);
  // Only failure is required here, since the error may differ with the length at which the file
  // was cut.
  for (std::size_t size = 2; size < good.size(); ++size) {
    EXPECT_FALSE(DecodeProject(good.data(), size).Ok()) << size;
  }
}

// Files whose checksum is right but whose counts do not fit the bytes.
TEST(ProjectFile, CountsAndSizesAreCheckedAgainstTheFile) {
  // Builds an item up to and including its byte count; the caller adds the state bytes, or leaves
  // them out to make the count wrong.
  auto item = [](int n) {
    auto b = Bytes({4, '0', '2', '0', '4', 5, 'K', 'Q', '-', '4', '0'});
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(n >> (8 * i)));
    return b;
  };
  struct Case {
    const char* name;
    std::vector<std::uint8_t> body;
  };
  std::vector<Case> cases;
  {
    auto b = Header(2);  // says two, holds one
    Append(b, item(1));
    b.push_back(5);
    cases.push_back({"count above the items", b});
  }
  {
    auto b = Header(0x7FFFFFFF);
    cases.push_back({"huge count", b});
  }
  {
    auto b = Header(-1);
    cases.push_back({"negative count", b});
  }
  {
    auto b = Header(1);
    Append(b, item(-1));
    cases.push_back({"negative byte count", b});
  }
  {
    auto b = Header(1);
    Append(b, item(50));  // only 3 bytes follow
    Append(b, Bytes({1, 2, 3}));
    cases.push_back({"byte count beyond the file", b});
  }
  {
    auto b = Header(1);
    Append(b, item(10241));
    // All 10241 bytes are present, so the file is complete and only the limit on the state size
    // can refuse it.
    b.resize(b.size() + 10241, 0);
    cases.push_back({"state above the buffer size", b});
  }
  {
    auto b = Header(1);
    Append(b, item(1));
    Append(b, Bytes({5, 6}));  // one state byte and one stray byte
    cases.push_back({"bytes after the last item", b});
  }
  {
    auto b = Header(1);
    // 0xFF announces a two-byte length, and 0xFFFF there announces a four-byte one: 0, 0, 1, 0 is
    // 0x00010000, or 65536.
    Append(b, Bytes({0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}));  // 64 KiB code, not there
    cases.push_back({"string longer than the file", b});
  }
  for (const auto& c : cases) {
    // Without a matching checksum each case would end as BadChecksum and the structure checks
    // would not be reached.
    const auto file = Sealed(c.body);
    const auto decoded = DecodeProject(file.data(), file.size());
    EXPECT_EQ(decoded.error, ProjectDecodeError::BadStructure) << c.name;
    EXPECT_TRUE(decoded.items.empty()) << c.name;
  }
}

TEST(ProjectFile, LargestStateFits) {
  // The limit itself must still be accepted; the case with 10241 bytes above covers the refusing
  // side.
  std::vector<std::uint8_t> state(kMaxModuleStateSize, 0x5A);
  const auto bytes = EncodeProject({{"0204", "KQ-40", state}});
  const auto decoded = DecodeProject(bytes.data(), bytes.size());
  ASSERT_TRUE(decoded.Ok());
  EXPECT_EQ(decoded.items[0].state, state);
}
