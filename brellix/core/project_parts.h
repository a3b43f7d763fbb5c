// What the views and editors work on of an open project: its parts, the
// services they report through, the tree selection they act on and the few
// acts of the project itself. They are built on this, never on the
// document, so each call names the part it uses and a test can hand them
// the parts of any project.
#pragma once

#include "brellix/core/clipboard_streams.h"
#include "brellix/core/device_areas.h"
#include "brellix/core/hardware_state.h"
#include "brellix/core/item_text.h"
#include "brellix/core/link_settings.h"
#include "brellix/core/module_catalogue.h"
#include "brellix/core/name_lists.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/record_images.h"
#include "brellix/core/services.h"
#include "brellix/core/slot_summary.h"

class CRavlink;

namespace blx {

// The tree node the user selected last: its group list (or sequence, or
// set) and its item within it; -1 none.
struct Selection {
  int list = -1;
  int item = -1;
};

// The project's own acts its views and editors ask for.
class ProjectActs {
 public:
  virtual ~ProjectActs() = default;
  virtual bool IsModified() const = 0;
  virtual void SetModifiedFlag(bool modified = true) = 0;
  virtual void RebuildWorkspaceTree() = 0;
  // A link by the family's route; -1 (after its message) when it does not open.
  virtual int OpenLink() = 0;
  virtual void CloseLink(int handle) = 0;
  // The Communication Setting command.
  virtual void OnCommSettings() = 0;
};

struct ProjectParts {
  ProjectRecords& records;
  RecordEdits& edits;
  RecordImages& images;
  ClipboardStreams& clipboard;
  HardwareState& hw;
  DeviceAreas& areas;
  LinkSettings& links;
  CRavlink& link;
  NameLists& names;
  const ModuleCatalogue& catalogue;
  SlotSummary& slots;
  ItemTexts& texts;
  Selection& selection;
  ProjectActs& acts;
  const DocServices& services;
};

}  // namespace blx
