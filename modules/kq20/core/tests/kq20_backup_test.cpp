// KQ-20's backup and restore file: a fixed record written byte for byte as
// our golden file, values encoded least significant byte first, the hash,
// and the restore's refusals, choices and round trip on a scripted card.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "modules/kq20/core/backup_page.h"
#include "modules/kq20/core/basic_page.h"
#include "modules/kq20/core/permission_page.h"
#include "modules/kq20/core/dcf_file.h"
#include "modules/kq20/core/kq20_profile.h"
#include "platform/tests/unreadable_files.h"
#include "support/kq20_harness.h"

namespace {

// A file that cannot be opened comes back as an empty string, so a caller that needs content must
// check for it. Binary mode keeps the carriage returns, which the hash covers.
std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Binary again, or a platform that translates line ends would alter the bytes after WithHash had
// hashed them.
void Spit(const std::string& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary);
  out << text;
}

// The hash as the file format defines it, written out here on its own.
std::int32_t PlainHash(const std::string& text) {
  // Masking after each step keeps h below 2^32, so h * 33 cannot overflow. Bytes count as signed:
  // from h = 0, byte FF gives -1, masked to 4294967295, which ends as -1. The cast is needed
  // because plain char is unsigned on some platforms.
  long long h = 0;
  for (char c : text) h = (h * 33 + static_cast<signed char>(c)) & 0xFFFFFFFFll;
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(h));
}

// Lets a test edit the body and still pass the hash check, so that the restore gets as far as the
// module, firmware, XML or packet check under test.
std::string WithHash(const std::string& body) {
  return body + "<HashKey>" + std::to_string(PlainHash(body)) + "</HashKey>\r\n";
}

std::string BodyOf(const std::string& file) { return file.substr(0, file.rfind("<HashKey>")); }

// Every block a pattern; the texts and a few fields set on purpose.
fw::NodeRecord FixedRecord() {
  fw::NodeRecord r(kq20::Profile());
  for (const auto& layout : kq20::Profile().blocks) {
    auto b = r.Block(layout.id);
    // The sum is cut to one byte: block 0x2A starts at 42 * 7 = 294, stored as 38. Block 0 holds
    // its own offsets, which the devIP check relies on.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(layout.id * 7 + i);
  }
  auto b0 = r.Block(0x00);
  // The 32-byte name field is cleared first, or pattern bytes would follow the name as text. The
  // name holds three characters that the writer has to escape.
  std::fill(b0.begin() + 4, b0.begin() + 36, 0);
  const std::string name = "Drive <&> 7";
  std::copy(name.begin(), name.end(), b0.begin() + 4);
  b0[56] = 0x01;  // Language: bytes 01 02
  b0[57] = 0x02;
  auto b2a = r.Block(0x2A);
  // The 64-byte mail fields start at 132, 196 and 260. The first gets a short text, the second
  // stays empty, and the third has no room for a terminating zero, so the writer must stop at the
  // field's end.
  std::fill(b2a.begin() + 132, b2a.end(), 0);
  const std::string mail = "ops@example.com";
  std::copy(mail.begin(), mail.end(), b2a.begin() + 132);
  std::fill(b2a.begin() + 132 + 128, b2a.begin() + 132 + 192, 'a');  // Email_Addr3 fills its field
  b2a[4] = 0xFF;  // MW2_Addr1: FF FF
  b2a[5] = 0xFF;
  r.header.SetFirmwareVersion(0x0107);
  return r;
}

TEST(Kq20Dcf, FixedRecordWritesOurGoldenFile) {
  const fw::NodeRecord record = FixedRecord();
  // The firmware word goes into the file with its bytes swapped: 0x0107 becomes 0x0701, which is 7
  // * 256 + 1 = 1793.
  const std::string text = kq20::WriteDcf(record, kq20::DcfFirmwareWord(record.header));
  const std::string golden =
      Slurp(std::string(std::getenv("QRV_SOURCE_DIR")) + "/modules/kq20/core/tests/data/kq20_fixed_record.dcf");
  EXPECT_EQ(text, golden);
  // What the file format says, line by line.
  EXPECT_EQ(text.rfind("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<CfgVersion>1</CfgVersion>\r\n"
                       "<ModuleType>KQ-20</ModuleType>\r\n<FWVersion>1793</FWVersion>\r\n<PacketAPD0>\r\n"
                       "<DID>Drive &lt;&amp;&gt; 7</DID>\r\n",
                       0),
            0u);
  EXPECT_NE(text.find("\r\n<Language>513</Language>\r\n"), std::string::npos);
  // The password field starts at byte 48, where the pattern is not zero, so the 0 shows that the
  // writer withholds the record's value.
  EXPECT_NE(text.find("\r\n<NewPWD>0</NewPWD>\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n<MW2_Addr1>-1</MW2_Addr1>\r\n"), std::string::npos);
  EXPECT_NE(text.find("\r\n<Email_Addr1>ops@example.com</Email_Addr1>\r\n<Email_Addr2/>\r\n<Email_Addr3>" +
                      std::string(64, 'a') + "</Email_Addr3>\r\n"),
            std::string::npos);
  // devIP: block 0 bytes 36-39 are 36, 37, 38, 39 read least significant first.
  EXPECT_NE(text.find("<devIP>" + std::to_string(36 | 37 << 8 | 38 << 16 | 39 << 24) + "</devIP>"),
            std::string::npos);
  const std::size_t hashAt = text.rfind("<HashKey>");
  EXPECT_EQ(text.substr(hashAt), "<HashKey>" + std::to_string(PlainHash(text.substr(0, hashAt))) +
                                     "</HashKey>\r\n");
  EXPECT_EQ(kq20::DcfHash("ab"), ('a' * 33) + 'b');
  EXPECT_EQ(kq20::DcfHash("\xFF"), -1);
}

TEST(Kq20Dcf, RefusedFilesChangeNothing) {
  const fw::NodeRecord record = FixedRecord();
  const std::string good = kq20::WriteDcf(record, 1793);
  std::string digit = good;
  // The offset skips the ten characters of the tag, so 513 becomes 613 under the old hash. The XML
  // stays well formed and the hash alone refuses it.
  digit[digit.find("<Language>513") + 10] = '6';
  std::string lf;
  for (char c : good)
    if (c != '\r') lf += c;
  std::string noHash = BodyOf(good);
  // Hashed again after the edit: with the old hash the answer would be 3002 and the module check
  // would not show. The firmware case below does the same, with 1537 = 0x0601, the swapped form of
  // 0x0106.
  std::string foreign = WithHash([&] {
    std::string b = BodyOf(good);
    b.replace(b.find("KQ-20"), 5, "KQ-21");
    return b;
  }());
  std::string otherFirmware = WithHash([&] {
    std::string b = BodyOf(good);
    b.replace(b.find("<FWVersion>1793"), 15, "<FWVersion>1537");
    return b;
  }());
  // The oversized text has no HashKey either, yet gives 3004 and not 3002, so the size is judged
  // before the hash. The broken XML carries a matching hash, so its 3004 comes from the parsing.
  const struct {
    const char* name;
    std::string text;
    int message;
  } cases[] = {{"a digit changed", digit, 3002},   {"LF line ends", lf, 3002},
               {"no HashKey", noHash, 3002},        {"another module", foreign, 3000},
               {"another firmware", otherFirmware, 3001},
               {"over the size limit", std::string(kq20::kDcfSizeLimit + 1, ' '), 3004},
               {"not XML", WithHash("<ModuleType>KQ-20</Module"), 3004}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    fw::NodeRecord into(kq20::Profile());
    const auto result = kq20::ReadDcf(c.text, 1793, into);
    EXPECT_EQ(result.message, c.message);
    EXPECT_TRUE(result.blocks.empty());
    for (const auto& layout : kq20::Profile().blocks)
      for (std::uint8_t byte : into.Block(layout.id)) ASSERT_EQ(byte, 0);
  }
}

TEST(Kq20Dcf, ReadBackGivesEveryFieldButThePassword) {
  fw::NodeRecord record = FixedRecord();
  auto b0 = record.Block(0x00);
  b0[48] = '1';  // a new password waiting in the record
  const std::string text = kq20::WriteDcf(record, 1793);
  fw::NodeRecord into(kq20::Profile());
  const auto result = kq20::ReadDcf(text, 1793, into);
  ASSERT_EQ(result.message, 0);
  EXPECT_EQ(result.blocks.size(), 6u);
  // Every named byte comes back; NewPWD stays as the record had it (zero here).
  EXPECT_EQ(kq20::WriteDcf(into, 1793), text);
  EXPECT_EQ(into.Block(0x00)[48], 0);
  // Offset 323 is the last byte of the third mail field: the reader may fill a field to its end
  // without a terminating zero.
  EXPECT_EQ(into.Block(0x2A)[132 + 128 + 63], 'a');  // a full text field
  EXPECT_EQ(into.Block(0x00)[0], 0);                  // change mask: not in the file
}

TEST(Kq20Dcf, TextsReplaceTheirWholeFieldAndAreCut) {
  const fw::NodeRecord record = FixedRecord();
  std::string body = BodyOf(kq20::WriteDcf(record, 1793));
  // Replaces the opening tag and the old text but leaves the closing tag. Forty letters are eight
  // more than the field holds; uncut, they would run on into bytes 36 to 43, where devIP comes
  // first.
  body.replace(body.find("<DID>"), body.find("</DID>") - body.find("<DID>"),
               "<DID>" + std::string(40, 'L'));
  fw::NodeRecord into(kq20::Profile());
  ASSERT_EQ(kq20::ReadDcf(WithHash(body), 1793, into).message, 0);
  EXPECT_EQ(std::string(into.Block(0).begin() + 4, into.Block(0).begin() + 36), std::string(32, 'L'));
  EXPECT_EQ(into.Block(0)[36], 36);  // devIP untouched by the long name
  std::string shorter = BodyOf(kq20::WriteDcf(record, 1793));
  shorter.replace(shorter.find("<DID>"), shorter.find("</DID>") - shorter.find("<DID>"), "<DID>Five5");
  ASSERT_EQ(kq20::ReadDcf(WithHash(shorter), 1793, into).message, 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&into.Block(0)[4])), "Five5");
  // Offset 19 lies ten bytes past the end of "Five5" and held an L from the first restore, so a
  // zero here means the rest of the field was cleared, not just a terminator added.
  EXPECT_EQ(into.Block(0)[4 + 5 + 10], 0);
}

struct BackupFixture {
  kq20test::Harness h;
  fwtest::FakePageSite site;
  // Declared after the harness and the site, so it is destroyed first, while the document and site
  // it points to still exist.
  kq20::CFileDlg page;
  std::string path;

  // Finds and opens one scripted card, because Node() needs a current node. One chosenPath serves
  // both backup and restore. The check is an EXPECT because gtest's fatal assertions cannot be
  // used in a constructor.
  explicit BackupFixture(std::uint16_t firmware = 0x0107) {
    h.link.devices = {kq20test::Kq20(7, firmware)};
    h.doc->SearchModules();
    EXPECT_TRUE(h.doc->OpenNode(0));
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    path = h.dir.path() + "/card.dcf";
    h.ui.chosenPath = path;
  }
  fw::NodeRecord& Node() { return *h.doc->Nodes().Current(); }
  std::vector<int> Boxes() const {
    std::vector<int> ids;
    for (const auto& b : site.boxes) ids.push_back(b.id);
    return ids;
  }
};

TEST(Kq20Backup, BackupThenRestoreGivesBackTheCard) {
  BackupFixture f;
  const fw::NodeRecord before = f.Node();
  f.page.OnBackup();
  EXPECT_EQ(f.Boxes(), (std::vector<int>{3005}));
  EXPECT_EQ(f.site.boxes[0].text, "File write successful");
  EXPECT_FALSE(f.h.doc->storePending);
  ASSERT_FALSE(Slurp(f.path).empty());
  // Everything changes, then the file comes back.
  for (const auto& layout : kq20::Profile().blocks) {
    auto b = f.Node().Block(layout.id);
    std::fill(b.begin() + 4, b.end(), 0x5A);
  }
  bool restorePendingSeen = false;
  // The flag is up while OnRestore runs and cleared by the time it returns, so it has to be
  // sampled from inside this callback.
  f.page.activateSiblings = [&] { restorePendingSeen = f.h.doc->restorePending; };
  f.page.OnRestore();
  EXPECT_TRUE(restorePendingSeen);
  EXPECT_FALSE(f.h.doc->restorePending);
  EXPECT_EQ(f.Boxes().back(), 3003);
  // Compared as file texts and not byte by byte, because fields the file does not carry, such as
  // the password, keep their 0x5A.
  EXPECT_EQ(kq20::WriteDcf(f.Node(), 1793), kq20::WriteDcf(before, 1793));
}

TEST(Kq20Backup, AFailedWriteSays3006) {
  BackupFixture f;
  f.h.ui.chosenPath = f.h.dir.path() + "/no-such-folder/card.dcf";
  f.page.OnBackup();
  EXPECT_EQ(f.Boxes(), (std::vector<int>{3006}));
  EXPECT_EQ(f.site.boxes[0].text, "File write failed");
}

TEST(Kq20Backup, OnlyTheChosenPagesAndOnlyWithTheirPackets) {
  BackupFixture f;
  f.page.OnBackup();
  const fw::NodeRecord before = f.Node();
  // The file without the permission packet, its hash made again.
  std::string body = BodyOf(Slurp(f.path));
  // The 16 covers the closing tag's 14 characters and its line end, so the remaining packets still
  // follow one another line by line.
  body.erase(body.find("<PacketAPD34>"), body.find("</PacketAPD34>\r\n") + 16 - body.find("<PacketAPD34>"));
  Spit(f.path, WithHash(body));
  for (const auto& layout : kq20::Profile().blocks) {
    auto b = f.Node().Block(layout.id);
    std::fill(b.begin() + 4, b.end(), 0x5A);
  }
  const fw::NodeRecord changed = f.Node();
  f.page.runRestoreOption = [](kq20::CRestoreOption o) {
    // Permission stays chosen though its packet is gone. The restore names that part in a box,
    // leaves block 0x34 as it was, and still ends with 3003 for the monitor block.
    o.basic = o.alarm = o.ipFilter = false;  // Monitor and Permission only
    return std::optional<kq20::CRestoreOption>(o);
  };
  f.site.boxes.clear();
  f.page.OnRestore();
  auto same = [](std::span<const std::uint8_t> a, std::span<const std::uint8_t> b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  };
  EXPECT_TRUE(same(f.Node().Block(0x08).subspan(4), before.Block(0x08).subspan(4)));
  for (std::uint16_t id : {0x00, 0x06, 0x0B, 0x2A, 0x34})
    EXPECT_TRUE(same(f.Node().Block(id), changed.Block(id))) << id;
  ASSERT_EQ(f.site.boxes.size(), 2u);
  EXPECT_NE(f.site.boxes[0].text.find("Permission and Stop Drive Condition"), std::string::npos);
  EXPECT_EQ(f.site.boxes[1].id, 3003);
}

TEST(Kq20Backup, RefusalsAndCancels) {
  BackupFixture f;
  f.page.OnBackup();
  std::string file = Slurp(f.path);
  // Flips the lowest bit of the name's first character: a change of one bit must already break the
  // hash.
  file[file.find("<DID>") + 5] ^= 1;
  Spit(f.path, file);
  const fw::NodeRecord before = f.Node();
  f.site.boxes.clear();
  f.page.OnRestore();
  EXPECT_EQ(f.Boxes(), (std::vector<int>{3002}));
  EXPECT_EQ(f.site.boxes[0].text, "File read error! The file has been modified");
  EXPECT_EQ(kq20::WriteDcf(f.Node(), 1), kq20::WriteDcf(before, 1));
  f.site.boxes.clear();
  f.h.ui.chosenPath = f.h.dir.path() + "/missing.dcf";
  f.page.OnRestore();
  EXPECT_EQ(f.Boxes(), (std::vector<int>{3004}));
  f.site.boxes.clear();
  // The chosen path still names the missing file, yet no 3004 follows: the options are asked
  // before the file is read, and an empty answer ends the restore. The backup after it is
  // cancelled by having no path.
  f.page.runRestoreOption = [](kq20::CRestoreOption) { return std::optional<kq20::CRestoreOption>(); };
  f.page.OnRestore();
  f.h.ui.chosenPath.reset();
  f.page.OnBackup();
  EXPECT_TRUE(f.site.boxes.empty());
}

// A named pipe, a device or a file without end picked as a backup: the read
// failure's box at once, and the card keeps its values.
TEST(Kq20Backup, WhatIsNoBackupFileIsRefusedAtOnce) {
  BackupFixture f;
  const fw::NodeRecord before = f.Node();
  // Reading a pipe that has no writer, or a file without end, might never return, so the time is
  // bounded as well as the box checked.
  for (const auto& c : MakeUnreadableFiles(f.h.dir.path(), "card", ".dcf")) {
    SCOPED_TRACE(c.kind);
    f.site.boxes.clear();
    f.h.ui.chosenPath = c.path;
    EXPECT_LT(TimeRead([&] { f.page.OnRestore(); }), kRefusalBound);
    EXPECT_EQ(f.Boxes(), (std::vector<int>{3004}));
  }
  EXPECT_EQ(kq20::WriteDcf(f.Node(), 1), kq20::WriteDcf(before, 1));
}

TEST(Kq20Backup, RestoredBlocksReachTheCardOnApply) {
  BackupFixture f;
  kq20test::AnsweringSite pageSite;
  kq20::CBasicDlg basic;
  kq20::CCommunctionParameterSettingDialog permission;
  auto b34 = f.Node().Block(0x34);
  fw::PutBE32(&b34[24], 2500);  // timeouts the page takes (1-1000 × 100 ms)
  fw::PutBE32(&b34[32], 5000);
  for (fw::SettingsPage* p : {static_cast<fw::SettingsPage*>(&basic),
                              static_cast<fw::SettingsPage*>(&permission)}) {
    p->SetDocument(f.h.doc.get());
    p->SetSite(&pageSite);
    p->OnInitDialog();
  }
  f.page.OnBackup();
  // The file carries another address; the card's own block stays as read.
  std::string body = BodyOf(Slurp(f.path));
  const std::size_t at = body.find("<devIP>");
  // Least significant byte first, 0x0A00007F stands for the bytes 7F 00 00 0A. IpAddress() reads
  // the same bytes most significant first, hence 0x7F00000A below.
  body.replace(at, body.find("</devIP>") - at, "<devIP>" + std::to_string(0x0A00007F));  // 127.0.0.10
  Spit(f.path, WithHash(body));
  // Runs inside OnRestore. The two open pages take over the restored record here, and their
  // OnApply then sends it.
  f.page.activateSiblings = [&] {
    basic.OnSetActive();
    permission.OnSetActive();
  };
  f.page.OnRestore();
  ASSERT_EQ(f.Boxes().back(), 3003);
  EXPECT_EQ(f.Node().IpAddress(), 0x7F00000Au);
  f.h.link.sentRequests.clear();
  pageSite.answer = fw::BoxAnswer::Ok;
  ASSERT_TRUE(basic.OnApply());
  ASSERT_TRUE(permission.OnApply());
  std::vector<std::pair<std::uint16_t, std::uint32_t>> writes;
  // The first four data bytes after the header say which fields a write carries, so each write is
  // kept as its block id and that mask. Basic applies first, which puts block 0 at the front and
  // block 0x34 at the back.
  for (const auto& r : f.h.link.sentRequests) {
    const auto header = fw::RequestHeader::FromBytes(r.data());
    if (header.CommandOrStatus() == fw::kCmdWrite)
      writes.emplace_back(header.BlockId(), fw::GetBE32(&r[fw::RequestHeader::kSize]));
  }
  ASSERT_GE(writes.size(), 2u);
  EXPECT_EQ(writes.front().first, 0x00);
  EXPECT_NE(writes.front().second & 0x40000000u, 0u);  // the address goes out
  EXPECT_EQ(writes.back(), (std::pair<std::uint16_t, std::uint32_t>{0x34, 0x80000000u}));
  EXPECT_EQ(f.h.link.devices[0].blocks[0][39], 10);
}

TEST(Kq20Backup, ThePermissionBoxFollowsTheFirmware) {
  for (const auto& [firmware, shown] : {std::pair{0x0106, false}, std::pair{0x0107, true}}) {
    BackupFixture f(static_cast<std::uint16_t>(firmware));
    std::optional<kq20::CRestoreOption> seen;
    // Records the options offered and then cancels, so no backup file has to exist.
    f.page.runRestoreOption = [&](kq20::CRestoreOption o) {
      seen = o;
      return std::optional<kq20::CRestoreOption>();
    };
    f.page.OnRestore();
    ASSERT_TRUE(seen);
    EXPECT_EQ(seen->permissionShown, shown);
    EXPECT_EQ(seen->permission, shown);
    EXPECT_TRUE(seen->basic && seen->alarm && seen->ipFilter && seen->monitor);
  }
}

}  // namespace
