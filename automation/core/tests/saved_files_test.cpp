// The walk's saved files: new names in its own folder, with the chooser's
// extension, never a path outside it, and the finding's words.
#include <gtest/gtest.h>

#include <cstdlib>

#include "automation/core/saved_files.h"

namespace {

using namespace qrv::explore;

// The step number goes into the name, so two steps of a walk do not write the same file.
TEST(SavedFiles, ANewFileTakesTheFirstExtensionOfTheChoosersFilter) {
  struct Case {
    const char* filter;
    int step;
    const char* path;
  };
  // Wildcard patterns are passed over until a plain extension turns up: "*.*;*.q2p" gives .q2p.
  // With none, as in "*.*" or "log*.t?t", the name stays without an extension.
  const Case cases[] = {
      {"Brellix Project (*.blx)", 12, "/w/explore-12.blx"},
      {"Brellix Project (*.blx)|*.blx", 13, "/w/explore-13.blx"},
      {"*.qpj", 3, "/w/explore-3.qpj"},
      {"Text (*.txt;*.csv)|*.txt;*.csv|All (*.*)|*.*", 7, "/w/explore-7.txt"},
      {"All files (*.*)|*.*", 8, "/w/explore-8"},
      {"", 9, "/w/explore-9"},
      {"Logs|log*.t?t", 10, "/w/explore-10"},
      {"All (*.*;*.q2p)", 11, "/w/explore-11.q2p"},
  };
  for (const Case& c : cases) EXPECT_EQ(NewFilePath("/w", c.filter, c.step), c.path) << c.filter;
}

TEST(SavedFiles, AFiltersExtensionIsItsFirstPlainOne) {
  EXPECT_EQ(FilterExtension("Brellix Project (*.blx)"), ".blx");
  EXPECT_EQ(FilterExtension("All (*.*)"), "");
  EXPECT_EQ(FilterExtension("log*.t?t;*.csv"), ".csv");
  EXPECT_EQ(FilterExtension(""), "");
}

TEST(SavedFiles, OnlyAFileRightInsideTheFolderIsInIt) {
  EXPECT_TRUE(InFolder("/w/a", "/w/a/explore-1.blx"));
  // The near misses are the folder itself, a sibling whose name merely starts alike (/w/ab), a
  // subfolder, and "..", so a plain prefix test would not do.
  for (const char* outside : {"/w/a", "/w/a/", "/w/ab/x.blx", "/w/a/sub/x.blx", "/w/x.blx", "/w/a/..", "x.blx"})
    EXPECT_FALSE(InFolder("/w/a", outside)) << outside;
  // An unset folder holds nothing; joined with a slash it would otherwise match a file in the
  // root.
  EXPECT_FALSE(InFolder("", "/x.blx"));
}

TEST(SavedFiles, TheWalksFolderComesFromItsSettingWithoutATrailingSlash) {
  // The environment belongs to the whole process, so the variable is removed again below before
  // later tests run.
  setenv("QRV_EXPLORE_FOLDER", "/tmp/walk/", 1);
  EXPECT_EQ(WalkFolder(), "/tmp/walk");
  unsetenv("QRV_EXPLORE_FOLDER");
  EXPECT_EQ(WalkFolder(), "");
}

TEST(SavedFiles, TheFindingNamesTheFileRecordFieldAndBothValues) {
  EXPECT_EQ(NotSaved("/tmp/walk/explore-12.blx", "saved",
                     {"group 0 'Poll' of group list 0 'Main'", "field 1 (bytes 2-33)", "'Poll'", "''"}),
            "not saved: 'explore-12.blx' saved: group 0 'Poll' of group list 0 'Main': field 1 (bytes 2-33): "
            "held 'Poll', the file holds ''");
}

}  // namespace
