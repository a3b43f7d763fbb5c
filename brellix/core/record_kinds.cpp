// The kinds' work that needs more than their traits block.
#include "brellix/core/record_kinds.h"

namespace blx {

// Keeps what surrounds a record in step with it: group tree items go before their list does,
// command links to an erased packet are cleared, and a group's counts follow its lists.
void GroupListKind::Dropping(Record& list, const RecordHooks& hooks) {
  for (const Group& g : ListIn<GroupKind>(list)) HookDeleteNode(hooks, g.node);
}

void PacketKind::Recount(Owner& group) {
  CommandKind::Recount(group);
  group.TxCount = static_cast<std::uint16_t>(group.body.tx.size());
  group.RxCount = static_cast<std::uint16_t>(group.body.rx.size());
}

void PacketKind::Erased(Owner& group, const Record& gone, int, const RecordHooks&) {
  for (auto& c : group.body.commands) {
    if (c->sendLink == &gone) c->sendLink = nullptr;
    if (c->recvLink == &gone) c->recvLink = nullptr;
  }
  Recount(group);
}

RecordList<PacketKind> PacketsIn(Group* group, int kind, const RecordHooks& hooks) {
  // Another kind gives a null owner as well as a null list, so Count() is -1, not 0.
  auto* list = group ? PacketKind::Items(*group, kind) : nullptr;
  return RecordList<PacketKind>(list, list ? group : nullptr, &hooks);
}

}  // namespace blx
