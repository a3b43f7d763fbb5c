// The parts of an open project in one place: the document hands them out
// here, and whoever makes a view or an editor picks from them the parts
// that window names. No view or editor takes them whole.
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
#include "brellix/core/tree_selection.h"

class CRavlink;

namespace blx {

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
  ProjectSide& side;
  const DocServices& services;
};

// The same parts to read: what a const project hands out.
struct ProjectPartsView {
  explicit ProjectPartsView(const ProjectParts& p)
      : records(p.records), edits(p.edits), images(p.images), clipboard(p.clipboard), hw(p.hw), areas(p.areas),
        links(p.links), link(p.link), names(p.names), catalogue(p.catalogue), slots(p.slots), texts(p.texts),
        selection(p.selection), side(p.side), services(p.services) {}
  const ProjectRecords& records;
  const RecordEdits& edits;
  const RecordImages& images;
  const ClipboardStreams& clipboard;
  const HardwareState& hw;
  const DeviceAreas& areas;
  const LinkSettings& links;
  const CRavlink& link;
  const NameLists& names;
  const ModuleCatalogue& catalogue;
  const SlotSummary& slots;
  const ItemTexts& texts;
  const Selection& selection;
  const ProjectSide& side;
  const DocServices& services;
};

// The parts a transfer routine works on.
inline TransferProject TransferOf(ProjectParts& p) {
  return {p.records,
          p.edits,
          p.images,
          p.areas,
          p.side,
          p.link,
          *p.services.progress,
          *p.services.notifier,
          *p.services.clock,
          *p.services.dialogs};
}

}  // namespace blx
