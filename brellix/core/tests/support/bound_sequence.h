// A project's group list "Lines" of some groups (ids 1..) and sequence 0
// bound to it and selected: what the sequence views and the group
// selection editor start from.
#pragma once

#include <gtest/gtest.h>

#include "brellix/core/project_parts.h"

namespace blxtest {

inline void BindSequenceToLines(blx::ProjectParts& project, int groups) {
  ASSERT_TRUE(project.edits.AddGroupList());
  ASSERT_TRUE(project.records.GroupLists().Rename(0, "Lines"));
  for (int g = 0; g < groups; ++g) ASSERT_TRUE(project.edits.AddGroup(0));
  ASSERT_TRUE(project.edits.AddSequence());
  project.records.SetSequenceGroupListName(0, "Lines");
  project.selection = {-1, 0};
}

}  // namespace blxtest
