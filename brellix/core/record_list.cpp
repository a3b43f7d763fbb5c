// The hooks the record lists report through, and the packet kind's delete,
// which needs the group's counts kept in step.
#include "brellix/core/record_list.h"

#include "brellix/core/record_kinds.h"
#include "brellix/core/record_serializers.h"
#include "brellix/core/services.h"

namespace blx {

void HookMessage(const RecordHooks& hooks, int id) {
  if (hooks.notifier) hooks.notifier->Message(id);
}

void HookChanged(const RecordHooks& hooks) {
  if (hooks.changed) hooks.changed();
}

void HookNodeText(const RecordHooks& hooks, TreeItem node, const std::string& text) {
  if (hooks.tree) hooks.tree->SetNodeText(node, text);
}

void HookDeleteNode(const RecordHooks& hooks, TreeItem node) {
  if (hooks.tree) hooks.tree->DeleteNode(node);
}

void PacketKind::Erased(Owner& group, const Record& gone, int, const RecordHooks&) {
  for (auto& c : group.commands) {
    if (c->sendLink == &gone) c->sendLink = nullptr;
    if (c->recvLink == &gone) c->recvLink = nullptr;
  }
  SyncGroupCounts(group);
}

}  // namespace blx
