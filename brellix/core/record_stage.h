// RecordStage: a change that replaces a project's records all or nothing.
// While the stage lasts, the records it changes stand in for the project's
// own: a copy of them, or none at all. The project's own wait aside, as they
// were, tree nodes included. Kept, the stand-ins stay; otherwise the end of
// the stage puts the project's own back. What else the change touches (the
// tree, the modified flag, the views) its caller keeps quiet meanwhile.
#pragma once

#include "brellix/core/project_records.h"

namespace blx {

// Every record of from, by the records' own copies (records.h): the
// commands' links to their group's commands and packets point into the
// copy, and no tree item shows a copied record. to keeps its hooks.
void CopyRecords(const ProjectRecords& from, ProjectRecords& to);

class RecordStage {
 public:
  enum class Start {
    kCopy,   // the stand-ins are a copy of the project's records
    kEmpty,  // no records; the project's name, information and link stay
  };
  RecordStage(ProjectRecords& records, Start start);
  ~RecordStage();
  RecordStage(const RecordStage&) = delete;
  RecordStage& operator=(const RecordStage&) = delete;

  void Keep() { m_keep = true; }

 private:
  ProjectRecords& m_records;
  ProjectRecords m_own;
  bool m_keep = false;
};

}  // namespace blx
