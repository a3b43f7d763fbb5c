// The hooks the record lists report through.
#include "brellix/core/record_list.h"

#include "brellix/core/services.h"

namespace blx {

// Passes what the record lists report on to the notifier, the tree or the changed callback, and
// skips whichever is not attached, so lists also work with none.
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

}  // namespace blx
