// The packet kind's delete, which needs the group's counts kept in step.
#include "brellix/core/record_kinds.h"

#include "brellix/core/record_serializers.h"

namespace blx {

void PacketKind::Erased(Owner& group, const Record& gone, int, const RecordHooks&) {
  for (auto& c : group.commands) {
    if (c->sendLink == &gone) c->sendLink = nullptr;
    if (c->recvLink == &gone) c->recvLink = nullptr;
  }
  SyncGroupCounts(group);
}

}  // namespace blx
