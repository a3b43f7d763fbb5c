// Texts by id in layered tables: a table's own text first, then the ones
// below; the entries that word a shared message under their own number;
// tables read from a file's keys; a translation over a program's texts.
#include "common/core/text/string_table.h"

#include <gtest/gtest.h>

namespace {

using qrv::StringTable;

TEST(StringTable, AnIdTheTableLacksIsLookedUpBelow) {
  const StringTable framework = {{905, "Communication error"}, {924, "Processing..."}};
  const StringTable family({{942, "Listen port can't same as COM2 (RS-485)"}, {924, "Busy"}},
                           &framework);
  const StringTable module({{851, "\nKQ-32 searching..."}}, &family);
  const struct {
    int id;
    const char* text;
  } cases[] = {
      {851, "\nKQ-32 searching..."},
      {942, "Listen port can't same as COM2 (RS-485)"},
      {924, "Busy"},
      {905, "Communication error"},
      {906, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(module.Text(c.id), c.text) << c.id;
  EXPECT_FALSE(module.Find(906).has_value());
  EXPECT_EQ(framework.Text(942), "");
}

TEST(StringTable, TheFirstEntryOfAnIdCounts) {
  const StringTable table = {{5, "first"}, {5, "second"}, {6, ""}};
  EXPECT_EQ(table.Text(5), "first");
  ASSERT_TRUE(table.Find(6).has_value());  // an empty text is a text
  EXPECT_EQ(*table.Find(6), "");
}

TEST(StringTable, EntriesStandingForSharedMessagesAreKeyedByTheSharedId) {
  const StringTable framework = {{924, "Processing..."}, {905, "Communication error"}};
  // No table below: an id the module lacks has no text.
  const StringTable module({{821, "\nKQ-10 searching...", 900},
                            {805, "Sunday"},
                            qrv::Renumbered(842, 924),
                            qrv::Renumbered(843, 999)},
                           nullptr, &framework);
  const auto standing = module.Standing();
  ASSERT_EQ(standing.size(), 3u);
  EXPECT_EQ(standing.at(900).id, 821);
  EXPECT_EQ(standing.at(900).text, "\nKQ-10 searching...");
  EXPECT_EQ(standing.at(924).id, 842);
  EXPECT_EQ(standing.at(924).text, "Processing...");
  EXPECT_EQ(standing.at(999).text, "");  // the shared table has no such message
  EXPECT_EQ(standing.count(805), 0u);
  EXPECT_EQ(module.Text(842), "Processing...");
  EXPECT_EQ(module.Text(905), "");
}

TEST(StringTable, KeysNameIdsOnlyInTheirExactSpelling) {
  const StringTable table = StringTable::FromKeys(
      {{"Str97", "Project"}, {"str3", "Name %s"}, {"STR97", "Later"}, {"Str0500", "padded"},
       {"Str+7", "signed"}, {"Str", "bare"}, {"Name", "other"}, {"Str8x", "tail"}, {"Str-2", "minus"}},
      "Str");
  EXPECT_EQ(table.Text(97), "Project");
  EXPECT_EQ(table.Text(3), "Name %s");
  EXPECT_EQ(table.Text(500), "");
  EXPECT_EQ(table.Text(7), "");
  EXPECT_EQ(table.Text(8), "");
  EXPECT_EQ(table.Text(-2), "minus");
  const StringTable plain = StringTable::FromKeys({{"500", "restart"}, {"menu", "x"}, {"99999999999", "big"}});
  EXPECT_EQ(plain.Text(500), "restart");
  EXPECT_TRUE(StringTable::FromKeys({}).Empty());
}

TEST(StringTable, ATranslationTakesPrecedenceWhereItHasTheText) {
  const StringTable english = {{510, "Ethernet"}, {57344, "Quorvin"}};
  const StringTable chinese = {{510, "乙太網路"}};
  EXPECT_EQ(qrv::TranslatedText(&chinese, english, 510), "乙太網路");
  EXPECT_EQ(qrv::TranslatedText(&chinese, english, 57344), "Quorvin");
  EXPECT_EQ(qrv::TranslatedText(nullptr, english, 510), "Ethernet");
  EXPECT_EQ(qrv::TranslatedText(&chinese, english, 1), "");
}

}  // namespace
