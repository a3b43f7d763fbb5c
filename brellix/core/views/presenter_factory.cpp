/*
 * Turns a node type into a new list presenter and hands it the project pieces it works on. The
 * group, command, packet and advanced-set lists share one bundle, while the others get a Parts
 * struct of their own or single arguments. Views such as CViewDevice keep references to these
 * objects, so the project parts have to outlive the presenter.
 */
#include "brellix/core/project_parts.h"
#include "brellix/core/shell/workspace.h"
#include "brellix/core/views/command_views.h"
#include "brellix/core/views/history_views.h"
#include "brellix/core/views/item_views.h"
#include "brellix/core/views/list_presenter.h"
#include "brellix/core/views/module_views.h"
#include "brellix/core/views/sequence_views.h"

namespace blx::views {

// The caller owns the result and must test it, since a node type without a case gives null.
std::unique_ptr<ListPresenter> MakePresenter(int nodeType, ProjectParts& p) {
  using namespace blx::shell;
  // Dereferenced before the switch, so the notifier must be set for every node type, even for the
  // two sequence views, which take none.
  Notifier& notifier = *p.services.notifier;
  const RecordListParts lists{p.records, p.edits, p.clipboard, p.selection, p.side, notifier};
  switch (nodeType) {
    case kNodeGroupLists: return std::make_unique<CViewGroupList>(lists, p.slots);
    case kNodeGroupList: return std::make_unique<CViewGroup>(lists);
    case kNodeGroup: return std::make_unique<CViewCommand>(lists, p.names);
    case kNodeTxPackets: return std::make_unique<CViewTXPacket>(lists, p.texts);
    case kNodeRxPackets: return std::make_unique<CViewRXPacket>(lists, p.texts);
    case kNodeModAdvSets: return std::make_unique<CViewModAdvList>(lists, p.slots);
    case kNodeSequences:
      return std::make_unique<CViewDeviceList>(CViewDeviceList::Parts{p.records, p.edits, p.slots, p.side});
    case kNodeSequence:
      return std::make_unique<CViewDevice>(CViewDevice::Parts{p.records, p.edits, p.selection, p.side});
    case kNodeProject:
      return std::make_unique<CBrellixView>(CBrellixView::Parts{p.records, p.hw, p.catalogue, notifier});
    case kNodePortSettings:
      return std::make_unique<CViewBLXCOMList>(CViewBLXCOMList::Parts{p.records, p.edits, p.slots, p.side, notifier});
    case kNodeModule:
      return std::make_unique<CViewBLXCOM>(CViewBLXCOM::Parts{p.records, p.selection, p.catalogue, p.side, notifier});
    // Both port views take the base class's Parts; the port number 1 or 2 comes from the derived
    // constructor.
    case kNodeModuleCom1:
      return std::make_unique<CViewBLXCOM1>(CViewBLXCOMPort::Parts{p.records, p.selection, p.side, notifier});
    case kNodeModuleCom2:
      return std::make_unique<CViewBLXCOM2>(CViewBLXCOMPort::Parts{p.records, p.selection, p.side, notifier});
    case kNodeModAdvSet:
      return std::make_unique<CViewModAdvCnt>(CViewModAdvCnt::Parts{p.records, p.selection, p.side, notifier});
    case kNodeHistoryCom1: return std::make_unique<CViewHistCOM1>(p.areas, notifier);
    case kNodeHistoryCom2: return std::make_unique<CViewHistCOM2>(p.areas, notifier);
    default: return nullptr;
  }
}

}  // namespace blx::views
