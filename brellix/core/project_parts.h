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
#include "brellix/core/transfer_project.h"

class CRavlink;

namespace blx {

// The tree node the user selected last: its group list (or sequence, or
// set) and its item within it; -1 none.
struct Selection {
  int list = -1;
  int item = -1;
};

// The project's own acts its views and editors ask for, beyond those a
// transfer asks for (ProjectSide).
class ProjectActs : public ProjectSide {
 public:
  virtual void RebuildWorkspaceTree() = 0;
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

// The parts a transfer routine works on.
inline TransferProject TransferOf(ProjectParts& p) {
  return {p.records, p.edits, p.images, p.areas, p.acts, p.link,
          *p.services.progress, *p.services.notifier, *p.services.clock, *p.services.dialogs};
}

}  // namespace blx
