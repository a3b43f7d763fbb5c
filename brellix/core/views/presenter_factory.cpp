#include "brellix/core/shell/workspace.h"
#include "brellix/core/views/command_views.h"
#include "brellix/core/views/history_views.h"
#include "brellix/core/views/item_views.h"
#include "brellix/core/views/list_presenter.h"
#include "brellix/core/views/module_views.h"
#include "brellix/core/views/sequence_views.h"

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
    case kNodeSequences: return std::make_unique<CViewDeviceList>();
    case kNodeSequence: return std::make_unique<CViewDevice>();
    case kNodeProject: return std::make_unique<CBrellixView>();
    case kNodePortSettings: return std::make_unique<CViewBLXCOMList>();
    case kNodeModule: return std::make_unique<CViewBLXCOM>();
    case kNodeModuleCom1: return std::make_unique<CViewBLXCOM1>();
    case kNodeModuleCom2: return std::make_unique<CViewBLXCOM2>();
    case kNodeModAdvSet: return std::make_unique<CViewModAdvCnt>();
    case kNodeHistoryCom1: return std::make_unique<CViewHistCOM1>();
    case kNodeHistoryCom2: return std::make_unique<CViewHistCOM2>();
    default: return nullptr;
  }
}

}  // namespace blx::views
