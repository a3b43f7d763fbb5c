// A project's group list "Lines" of some groups (ids 1..) and sequence 0
// bound to it and selected: what the sequence views and the group
// selection editor start from.
#pragma once

#include <gtest/gtest.h>

#include "brellix/core/brellix_doc.h"

namespace blxtest {

inline void BindSequenceToLines(blx::CBrellixDoc& doc, int groups) {
  ASSERT_TRUE(doc.Parts().edits.AddGroupList());
  ASSERT_TRUE(doc.Parts().records.GroupLists().Rename(0, "Lines"));
  for (int g = 0; g < groups; ++g) ASSERT_TRUE(doc.Parts().edits.AddGroup(0));
  ASSERT_TRUE(doc.Parts().edits.AddSequence());
  doc.Parts().records.SetSequenceGroupListName(0, "Lines");
  doc.Parts().selection = {-1, 0};
}

}  // namespace blxtest
