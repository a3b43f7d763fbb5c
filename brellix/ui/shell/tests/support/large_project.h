// A project file of the Orunel family with many groups: lists x groups
// empty groups (68 lists of 200 is the family's most), for the open's cost.
#pragma once

#include <memory>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"

namespace blxprog {

inline bool WriteGroupProject(const std::string& path, int lists, int groupsPerList) {
  blx::RecordingShell shell;
  blx::DocServices services;
  services.shell = &shell;
  blx::CBrellixDoc doc(services);
  if (!doc.OnNewDocument()) return false;
  doc.Parts().records.comm[blx::kPLCSeries] = blx::kOrunel;
  for (int l = 0; l < lists; ++l) {
    if (!doc.Parts().edits.AddGroupList()) return false;
    auto groups = doc.Parts().records.Groups(l);
    for (int g = 0; g < groupsPerList; ++g) {
      auto group = std::make_unique<blx::Group>();
      group->GroupId = static_cast<std::uint16_t>(g + 1);
      blx::SetFieldText(group->GroupName, "Group" + std::to_string(g + 1));
      groups.Append(std::move(group));
    }
    doc.Parts().edits.UpdateGroupListSize(l);
  }
  return doc.OnSaveDocument(path);
}

}  // namespace blxprog
