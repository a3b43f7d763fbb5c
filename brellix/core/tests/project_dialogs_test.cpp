// The presenters of "Project Information" and "Change PLC Type".
#include "brellix/core/project_dialogs.h"

#include <gtest/gtest.h>

#include "brellix/core/records.h"

namespace blx {
namespace {

TEST(ProjectInfoPresenter, StartsWithItsOwnTextsAndCutsAtTheEditLimits) {
  ProjectInfoPresenter own;
  EXPECT_EQ(own.Name(), "");
  EXPECT_EQ(own.Description(), "BLX Project");
  // Both texts are longer than their limits, 35 against 30 and 70 against 62, so the constructor
  // has to cut as SetName does.
  ProjectInfoPresenter p(std::string(35, 'n'), std::string(70, 'd'));
  EXPECT_EQ(p.Name(), std::string(30, 'n'));
  EXPECT_EQ(p.Description(), std::string(62, 'd'));
  // Characters, not bytes: 31 two-byte letters keep 30.
  std::string umlauts;
  for (int i = 0; i < 31; ++i) umlauts += "\xC3\xA4";
  p.SetName(umlauts);
  // 60 bytes are 30 whole letters. A cut at 30 bytes would keep only 15.
  EXPECT_EQ(p.Name(), umlauts.substr(0, 60));
}

TEST(ChangePlcTypePresenter, EntriesAndSelectionByFamily) {
  struct Case {
    int family, index;
    std::vector<std::string> entries;
    int selection, result;
  };
  // Index 5 matches neither Kesto entry, so nothing is selected, yet Result() still hands back 5:
  // a value the list does not offer survives until the user picks another. Ilkara has no entries
  // at all and keeps its index in the same way.
  const Case cases[] = {
      {kKesto, 1, {"GJ7R/TJ", "NZ7/RZ7"}, 1, 1},
      {kKesto, 5, {"GJ7R/TJ", "NZ7/RZ7"}, -1, 5},
      {kOrunel, 0, {"OrunelCPU7XX Series"}, 0, 0},
      {kIlkara, 0, {}, -1, 0},
  };
  for (const Case& c : cases) {
    ChangePlcTypePresenter p(c.family, c.index);
    EXPECT_EQ(p.Entries(), c.entries);
    EXPECT_EQ(p.Selection(), c.selection);
    EXPECT_EQ(p.Result(), c.result);
  }
  ChangePlcTypePresenter kesto(kKesto, 0);
  // A choice replaces the index the presenter was given.
  kesto.Select(1);
  EXPECT_EQ(kesto.Result(), 1);
}

}  // namespace
}  // namespace blx
