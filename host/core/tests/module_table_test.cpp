/*
 * Checks the table that ties a module's code to its name, link columns, tree group and library.
 * ModuleTable::Load reads the [ModuleCode] section into entries, Find and the two name lookups
 * search them, and LinkTypeAllows judges an entry for a link. The name helpers are tested apart
 * from any file, and the last test holds the shipped table to the same lookups.
 */
#include "host/core/module_table.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>

#include "platform/file_util.h"

namespace qrv::host {
namespace {

TEST(ModuleTable, ReadsEntriesInFileOrder) {
  char folder[] = "/tmp/qrv_modtable_XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  std::string path = platform::JoinPath(folder, "Modules.ini");
  // The same key stands in [Other] with another value, so a reader that ignored sections would
  // take x for 0405.
  std::ofstream(path) << "[Other]\n0405=x\n[ModuleCode]\n"
                         "0405=Yes,Yes,KQ-40,Ethernet,KQ-40.dll\n"
                         "0204=No,Yes,KQ-20,Communication Card,KQ-20.dll\n"
                         "4041=Yes,No,KQ-90\n"
                         "0999=\n";
  ModuleTable table = ModuleTable::Load(path);
  // The empty 0999 is counted among the four entries, although Find does not return it.
  ASSERT_EQ(table.Entries().size(), 4u);
  EXPECT_EQ(table.Entries()[1].code, "0204");
  EXPECT_EQ(table.NameByCode("0204"), "KQ-20");
  // Missing fields read as empty text.
  auto short_entry = table.Find("4041");
  ASSERT_TRUE(short_entry);
  EXPECT_EQ(short_entry->networkType, "");
  EXPECT_EQ(short_entry->library, "");
  // An empty value is no entry.
  EXPECT_FALSE(table.Find("0999"));
  EXPECT_EQ(table.NameByCode("7777"), "");
  EXPECT_EQ(table.CodeByName("KQ-20"), "0204");
  // Names are compared with case. A name that is not found gives the text "None", while a code
  // that is not found gives empty text.
  EXPECT_EQ(table.CodeByName("kq-20"), "None");
  EXPECT_TRUE(ModuleTable::Load(platform::JoinPath(folder, "missing.ini")).Entries().empty());
}

TEST(ModuleTable, ValuesReadAsTheIniReaderGivesThem) {
  char folder[] = "/tmp/qrv_modtable_XXXXXX";
  ASSERT_TRUE(mkdtemp(folder));
  std::string path = platform::JoinPath(folder, "Modules.ini");
  std::ofstream(path) << "[ModuleCode]\n"
                         "0405=\"Yes,Yes,KQ-40,Ethernet,KQ-40.dll\"\n"
                         "0204=No,Yes,KQ-20,Communication Card,KQ-20.dll\n"
                         "0204=Yes,Yes,KQ-21,Ethernet,KQ-21.dll\n";
  ModuleTable table = ModuleTable::Load(path);
  // Enclosing quotes are no part of the fields.
  auto quoted = table.Find("0405");
  ASSERT_TRUE(quoted);
  EXPECT_EQ(quoted->serialColumn, "Yes");
  EXPECT_EQ(quoted->library, "KQ-40.dll");
  // A repeated key reads the first key's value wherever it is asked.
  EXPECT_EQ(table.NameByCode("0204"), "KQ-20");
  // Both 0204 lines give the first line's value, so the name in the second can never be found.
  EXPECT_EQ(table.CodeByName("KQ-21"), "None");
}

// Only the exact text "No" forbids; "no" and an empty column do not. Link 0 looks at the serial
// column and link 1 at the Ethernet column. On link 2, No and Yes pass but No twice does not, and
// an unknown link such as 7 is refused even with Yes in both.
TEST(ModuleTable, LinkColumnsForbidOnlyWithNo) {
  const struct {
    const char* serial;
    const char* ethernet;
    int linkType;
    bool allowed;
  } cases[] = {
      {"No", "Yes", 0, false}, {"No", "Yes", 1, true},  {"Yes", "No", 1, false},
      {"", "", 0, true},       {"no", "no", 1, true},   {"No", "No", 2, false},
      {"No", "Yes", 2, true},  {"Yes", "Yes", 7, false},
  };
  for (const auto& c : cases) {
    ModuleEntry entry{"0101", c.serial, c.ethernet, "M", "Ethernet", "M.dll"};
    EXPECT_EQ(LinkTypeAllows(entry, c.linkType), c.allowed)
        << c.serial << "," << c.ethernet << " link " << c.linkType;
  }
}

TEST(ModuleTable, NamesOfLibrariesAndTitles) {
  EXPECT_EQ(LibraryStem("KQ-40.dll"), "KQ-40");
  EXPECT_EQ(LibraryStem("KQ-40.DLL"), "KQ-40");
  EXPECT_EQ(LibraryStem("KQ-40.so"), "KQ-40");
  EXPECT_EQ(LibraryStem("KQ-40"), "KQ-40");
  EXPECT_EQ(LibraryForModuleTitle("KQ-40"), "KQ-40.dll");
  // One title differs from its library: KQ-95 lives in KQ-96.dll, so the name cannot be made by
  // adding .dll alone.
  EXPECT_EQ(LibraryForModuleTitle("KQ-95"), "KQ-96.dll");
  // Codes are four hexadecimal digits in capitals, filled with zeros on the left, the form the
  // table uses for its keys.
  EXPECT_EQ(FormatModuleCode(0x405), "0405");
  EXPECT_EQ(FormatModuleCode(0xa002), "A002");
}

}  // namespace
// The table shipped in the program's Config folder names every module's
// library and the tree group it goes under, for both links.
TEST(ModuleTable, ShippedTableNamesEveryModule) {
  const char* source = std::getenv("QRV_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  const auto table = ModuleTable::Load(std::string(source) + "/config/Modules.ini");
  // 4041 and 4042 share the name KQ-90, so a name does not always lead back to a single code.
  const struct {
    const char* code;
    const char* name;
    const char* group;
  } rows[] = {
      {"0405", "KQ-40", "Ethernet"}, {"0200", "KQ-30", "Ethernet"}, {"F200", "KQ-31", "Ethernet"},
      {"0201", "KQ-32", "Ethernet"}, {"0600", "KQ-10", "Ethernet"}, {"0204", "KQ-20", "Communication Card"},
      {"0017", "KQ-50", "Ethernet"}, {"0015", "KQ-60", "Ethernet"}, {"A002", "KQ-61", "Ethernet"},
      {"6151", "KQ-70", "Ethernet"}, {"6030", "KQ-80", "Communication Card"}, {"4041", "KQ-90", "BLX"},
      {"4042", "KQ-90", "BLX"},
  };
  for (const auto& r : rows) {
    // Adds the code to any failure message below, since the checks themselves do not say which row
    // they belong to.
    SCOPED_TRACE(r.code);
    const auto entry = table.Find(r.code);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->name, r.name);
    EXPECT_EQ(LibraryStem(entry->library), r.name);
    EXPECT_EQ(entry->networkType, r.group);
    EXPECT_TRUE(LinkTypeAllows(*entry, 0));
    EXPECT_TRUE(LinkTypeAllows(*entry, 1));
  }
}

}  // namespace qrv::host
