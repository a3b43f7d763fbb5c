// What a saved project, read back, holds otherwise than the project held in
// memory before the save: a list whose count differs first, else the first
// record and field whose stored images differ, in the file's order. A save that drops or changes a field shows
// here, whatever the record kind, as the images are the file's own writers'.
#pragma once

#include <optional>
#include <string>

#include "brellix/core/project_records.h"

namespace blx {

struct RecordDifference {
  std::string record;  // "group 0 'Poll' of group list 0 'Main'", "modules" (their count)
  std::string field;   // "field 3 (bytes 32-63)", "count"
  std::string held;    // the field as held: a text, else its bytes in hex
  std::string saved;
};

// Storing brings the counts the records carry in step with their lists on
// both sides, as a save does; nothing else changes.
std::optional<RecordDifference> FirstRecordDifference(ProjectRecords& held, ProjectRecords& saved);

}  // namespace blx
