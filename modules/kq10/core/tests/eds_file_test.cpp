// The EDS reader on small files: where a value begins and ends, comments,
// the field counts, refusals with their one message, the encodings a file
// may come in, and the file name by language.
#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "modules/kq10/core/eds_file.h"
#include "platform/tests/unreadable_files.h"
#include "support/fakes.h"

namespace {

using kq10::EdsReadResult;

// A complete parameter has 21 fields, that is 20 commas. Counted from 0, field 3 is the descriptor
// 0x0010 and field 6 the name Value. The quotation marks belong to the expected value, since the
// reader keeps them in parameters.
const std::string kParam = "0,6,\"20 A2\",0x0010,0xC3,2,Value,\"\",\"help\",0,1,0,1,1,1,0,0,0,0,0,0";

// Puts the three sections together in the order device, parameters, groups. The default device
// section carries a ProdName, without which a file is refused whatever else it holds, so a row can
// concentrate on the part it is about.
std::string File(const std::string& params, const std::string& groups,
                 const std::string& device = "[Device]\r\nProdName = \"Side Modules\";\r\n") {
  return device + "[Params]\r\n" + params + "[Groups]\r\n" + groups;
}

// One row of the table. A message that is not empty marks a text that must be refused; the two
// lists are then not looked at.
struct Case {
  const char* name;
  std::string text;
  // Read: the parameter and group values; refused: the message.
  std::vector<std::string> params, groups;
  std::string message;
};

std::vector<Case> Cases() {
  const std::string p1 = "Param1 = " + kParam + ";\r\n";
  // A group is its name, the count of its members and then that many parameter numbers, counted
  // from 1. With one parameter read, "1,1" is valid, while "2,1" lacks a member and "1,2" and
  // "1,0" point outside the values.
  const std::string g1 = "Group1 = \"Kesto-E73\",1,1;\r\n";
  // The rows pair near misses with good files: 19 commas against 20, or a comment with a semicolon
  // against one without. A value may run over several lines; comments, line ends and the blanks
  // that start a line are dropped from it, so the three-line form equals kParam.
  return {
      {"one line each", File(p1, g1), {kParam}, {"Kesto-E73,1,1"}, ""},
      {"a value over three lines with a comment",
       File("Param1 = 0,6,\"20 A2\",0x0010,   $ path and descriptor\r\n"
            "   0xC3,2,Value,\"\",\"help\",   $ name; \r\n"
            "   0,1,0,1,1,1,0,0,0,0,0,0;\r\n",
            g1),
       // The ";" inside the comment of the second line ends the value there.
       {}, {}, "Not a valid EDS file, Param1 is wrong."},
      {"three lines, the comment on the second",
       File("Param1 = 0,6,\"20 A2\",0x0010,\r\n"
            "   0xC3,2,Value,\"\",\"help\",   $ name, units, help\r\n"
            "   0,1,0,1,1,1,0,0,0,0,0,0;\r\n",
            g1),
       {kParam}, {"Kesto-E73,1,1"}, ""},
      {"no product name", File(p1, g1, "[Device]\r\nVendName = \"V\";\r\n"), {}, {},
       "Not a valid EDS file, ProdName not found."},
      {"a product name of a semicolon", File(p1, g1, "[Device]\r\nProdName = ;\r\n"), {}, {},
       "Not a valid EDS file, ProdName not found."},
      {"no text at all", "", {}, {}, "Not a valid EDS file, ProdName not found."},
      {"19 commas in a parameter",
       File("Param1 = 0,6,\"20 A2\",0x0010,0xC3,2,Value,\"\",\"help\",0,1,0,1,1,1,0,0,0,0,0;\r\n", g1), {}, {},
       "Not a valid EDS file, Param1 is wrong."},
      {"a group with one member too few", File(p1, "Group1 = \"Kesto-E73\",2,1;\r\n"), {}, {},
       "Not a valid EDS file, Group1 is wrong."},
      {"a member number beyond the values read", File(p1, "Group1 = \"Kesto-E73\",1,2;\r\n"), {}, {},
       "Not a valid EDS file, Group1 is wrong."},
      {"a member number 0", File(p1, "Group1 = \"Kesto-E73\",1,0;\r\n"), {}, {},
       "Not a valid EDS file, Group1 is wrong."},
      {"a key without a blank before its equals sign",
       File(p1 + "Param2= " + kParam + ";\r\nParam3 = " + kParam + ";\r\n",
            "Group1 = \"Kesto-E73\",1,1;\r\n"),
       // Param2 is never found, so Param3 is not read either; [Groups] still is.
       {kParam}, {"Kesto-E73,1,1"}, ""},
      {"the groups' quotation marks go, the parameters' stay",
       File(p1, "Group1 = \"Kesto-E73\", 1, 1;\r\n"), {kParam}, {"Kesto-E73, 1, 1"}, ""},
      {"section names without case, LF line ends",
       "[device]\nProdName = X;\n[PARAMS]\n" + std::string("Param1 = ") + kParam + ";\n[Groups]\n" + g1,
       {kParam}, {"Kesto-E73,1,1"}, ""},
  };
}

TEST(EdsReader, TableOfSmallFiles) {
  for (const Case& c : Cases()) {
    // Names the row in a failure message, as the checks below are the same for the whole table.
    SCOPED_TRACE(c.name);
    const EdsReadResult r = kq10::ReadEdsText(c.text);
    // A refused text must give no contents at all, not the part read before the error, and its
    // message carries string id 817.
    if (!c.message.empty()) {
      EXPECT_FALSE(r.contents);
      EXPECT_EQ(r.message.text, c.message);
      EXPECT_EQ(r.message.stringId, 817);
      continue;
    }
    // Asserted because the contents are used right below. On failure the reader's own message is
    // printed, and the test ends without running the remaining rows.
    ASSERT_TRUE(r.contents) << r.message.text;
    EXPECT_EQ(r.contents->paramValues, c.params);
    EXPECT_EQ(r.contents->groupValues, c.groups);
  }
}

TEST(EdsReader, ProductNameLosesSemicolonsAndQuotes) {
  const EdsReadResult r = kq10::ReadEdsText(File("Param1 = " + kParam + ";\r\n", "",
                                                 "[Device]\r\nProdName = \"KQ-10;Side\";\r\n"));
  ASSERT_TRUE(r.contents);
  // The semicolon inside the quotes does not cut the name short: it is taken out and the text
  // after it is kept.
  EXPECT_EQ(r.contents->productName, "KQ-10Side");
  EXPECT_EQ(r.contents->paramKeys, std::vector<std::string>{"Param1"});
  // An empty [Groups] section is accepted and simply gives no groups.
  EXPECT_TRUE(r.contents->groupKeys.empty());
}

// Writes the mark FF FE and then each 16-bit unit low byte first, so the degree sign 0x00B0
// becomes B0 00.
std::string Utf16Le(const std::u16string& text) {
  std::string bytes = "\xFF\xFE";
  for (char16_t c : text) {
    bytes += static_cast<char>(c & 0xFF);
    bytes += static_cast<char>(c >> 8);
  }
  return bytes;
}

TEST(EdsReader, EncodingsByMarkAndLanguage) {
  // "Temp °C" as the name: UTF-16LE with its mark, UTF-8 with and without
  // its mark, and code page 1252 (0xB0) for an English file.
  const std::u16string u16 = u"[Device]\r\nProdName = Mods;\r\n[Params]\r\nParam1 = 0,6,x,0x0010,0xC3,2,"
                             u"Temp \u00B0C,a,b,0,1,0,1,1,1,0,0,0,0,0,0;\r\n[Groups]\r\n";
  // The literal is split before the C because a hex escape takes as many hex digits as follow;
  // written together, \xB0C would be read as one escape.
  const std::string utf8 = "[Device]\r\nProdName = Mods;\r\n[Params]\r\nParam1 = 0,6,x,0x0010,0xC3,2,"
                           "Temp \xC2\xB0" "C,a,b,0,1,0,1,1,1,0,0,0,0,0,0;\r\n[Groups]\r\n";
  std::string cp1252 = utf8;
  // Swaps the two UTF-8 bytes of the degree sign for the single byte B0. Alone that byte is not
  // valid UTF-8, so the reader has to fall back on the code page of the language.
  cp1252.replace(cp1252.find("\xC2\xB0"), 2, "\xB0");
  for (const std::string& bytes : {Utf16Le(u16), "\xEF\xBB\xBF" + utf8, utf8, cp1252}) {
    const EdsReadResult r = kq10::ReadEdsBytes(bytes, 1033);
    ASSERT_TRUE(r.contents) << r.message.text;
    ASSERT_EQ(r.contents->paramValues.size(), 1u);
    // The four encodings must end in the same UTF-8 text, so code that uses the fields need not
    // know how the file was stored.
    EXPECT_EQ(kq10::EdsField(r.contents->paramValues[0], 6), "Temp \xC2\xB0" "C");
  }
  // Half a UTF-16 character is no text.
  const EdsReadResult odd = kq10::ReadEdsBytes(Utf16Le(u"[Device]") + "\x41", 1033);
  EXPECT_FALSE(odd.contents);
  // Bytes that cannot be decoded get their own message, 818, unlike the 817 of a text that was
  // decoded but is not a valid EDS file.
  EXPECT_EQ(odd.message.stringId, 818);
  EXPECT_EQ(odd.message.text, "Failed to open file");
}

TEST(EdsReader, FileNameAndCodePageByLanguage) {
  EXPECT_EQ(kq10::EdsFileName(1028), "VarnexR-Side-S_CHT.eds");
  EXPECT_EQ(kq10::EdsFileName(2052), "VarnexR-Side-S_CHS.eds");
  EXPECT_EQ(kq10::EdsFileName(1033), "VarnexR-Side-S_ENU.eds");
  // 1031 has no file of its own and gets the English one, as a language other than the two Chinese
  // ones does here.
  EXPECT_EQ(kq10::EdsFileName(1031), "VarnexR-Side-S_ENU.eds");
  EXPECT_EQ(kq10::EdsPath("/opt/q", 1033), "/opt/q/EDS/VarnexR-Side-S_ENU.eds");
  // The code pages go with the languages of the file names: 950 for Traditional Chinese, 936 for
  // Simplified Chinese and 1252 for English.
  EXPECT_EQ(kq10::EdsCodePage(1028), 950u);
  EXPECT_EQ(kq10::EdsCodePage(2052), 936u);
  EXPECT_EQ(kq10::EdsCodePage(1033), 1252u);
}

TEST(EdsReader, AMissingFileHasNoProductName) {
  fwtest::TempDir dir;
  const EdsReadResult r = kq10::ReadEdsFile(dir.path() + "/EDS/none.eds", 1033);
  EXPECT_FALSE(r.contents);
  // The same message as for an empty text: a missing file is reported by what cannot be found in
  // it, not as a failure to open.
  EXPECT_EQ(r.message.text, "Not a valid EDS file, ProdName not found.");
}

// A named pipe, a device or a file without end at the EDS file's place:
// refused at once, as a missing file is.
TEST(EdsReader, WhatIsNoEdsFileIsRefusedAtOnce) {
  fwtest::TempDir dir;
  for (const auto& c : MakeUnreadableFiles(dir.path(), "side", ".eds")) {
    SCOPED_TRACE(c.kind);
    // Filled inside the timed lambda and read after it, so the time limit and the result are
    // checked on the same call.
    std::optional<EdsReadResult> r;
    // The limit matters because a plain read of a pipe without a writer would block, and one of a
    // file without end would not finish.
    EXPECT_LT(TimeRead([&] { r = kq10::ReadEdsFile(c.path, 1033); }), kRefusalBound);
    EXPECT_FALSE(r->contents);
    EXPECT_EQ(r->message.text, "Not a valid EDS file, ProdName not found.");
  }
}

TEST(EdsReader, TheShippedFileDescribesItsModels) {
  const char* source = std::getenv("QRV_SOURCE_DIR");
  // The path to the shipped file is built from this variable, so the test needs it set. The check
  // must come first, as a std::string cannot be made from a null pointer.
  ASSERT_NE(source, nullptr);
  const EdsReadResult r =
      kq10::ReadEdsFile(kq10::EdsPath(std::string(source) + "/modules/kq10", 1033), 1033);
  ASSERT_TRUE(r.contents) << r.message.text;
  EXPECT_EQ(r.contents->productName, "KQ-10 Extension Modules");
  // Keys and values are parallel lists, where one index means the same entry in both; the next
  // line asks the same of the groups.
  EXPECT_EQ(r.contents->paramValues.size(), r.contents->paramKeys.size());
  EXPECT_EQ(r.contents->groupValues.size(), r.contents->groupKeys.size());
  EXPECT_EQ(kq10::EdsField(r.contents->paramValues[0], 6), "CH0 Input Value");
  EXPECT_EQ(kq10::EdsField(r.contents->paramValues[0], 3), "0x0010");
  // Field 0 of a group is the model name, here without the quotation marks that parameters keep.
  EXPECT_EQ(kq10::EdsField(r.contents->groupValues[0], 0), "Kesto-E73");
}

// The inputs include a lone UTF-16 surrogate, bytes that are not UTF-8, zero bytes inside a text
// and a number too large for 64 bits. Strings with zero bytes are given an explicit length, since
// the literal would otherwise end at the first zero.
TEST(EdsReader, AnyBytesGiveValuesOrOneMessage) {
  // Bytes that are no text in any encoding, and text that is no EDS file.
  for (const std::string& bytes : {std::string("\xFF\xFE\x00\xD8", 4), std::string("\x81\x82\x83"),
                                   std::string("[Device]\nProdName=\x00\x01", 20),
                                   std::string("[Groups]\nGroup1 = a,99999999999999999999;\n")}) {
    const EdsReadResult r = kq10::ReadEdsBytes(bytes, 1033);
    // Either outcome will do, but a refusal without a message would leave the user with nothing to
    // read.
    EXPECT_TRUE(r.contents || !r.message.text.empty());
  }
}

}  // namespace
