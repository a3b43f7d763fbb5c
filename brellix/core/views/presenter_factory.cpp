#include "brellix/core/shell/workspace.h"
#include "brellix/core/views/command_views.h"
#include "brellix/core/views/item_views.h"
#include "brellix/core/views/list_presenter.h"

namespace blx::views {

std::unique_ptr<ListPresenter> MakePresenter(int nodeType) {
  using namespace blx::shell;
  switch (nodeType) {
    case kNodeGroupLists: return std::make_unique<CViewGroupList>();
    case kNodeGroupList: return std::make_unique<CViewGroup>();
    case kNodeGroup: return std::make_unique<CViewCommand>();
    case kNodeTxPackets: return std::make_unique<CViewTXPacket>();
    case kNodeRxPackets: return std::make_unique<CViewRXPacket>();
    case kNodeModAdvSets: return std::make_unique<CViewModAdvList>();
    default: return nullptr;
  }
}

}  // namespace blx::views
