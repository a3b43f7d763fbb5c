// The kinds of part an editor names of its project. Each editor lists the
// ones it works on in its own Parts; whoever makes the editor on a whole
// project picks them (editor_picks.h), an editor that opens another hands
// its own on.
#pragma once

#include "brellix/core/clipboard_streams.h"
#include "brellix/core/device_areas.h"
#include "brellix/core/hardware_state.h"
#include "brellix/core/item_text.h"
#include "brellix/core/module_catalogue.h"
#include "brellix/core/name_lists.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/services.h"
#include "brellix/core/slot_summary.h"
#include "brellix/core/transfer_project.h"
#include "brellix/core/tree_selection.h"
