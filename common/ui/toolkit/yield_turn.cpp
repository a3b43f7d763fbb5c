/*
 * Carries a plain function pointer as the data of a high-priority idle source, which removes
 * itself after one call.
 */
#include "common/ui/toolkit/yield_turn.h"

#include <glib.h>

namespace qrv::toolkit {
namespace {

gboolean RunOnce(gpointer work) {
  reinterpret_cast<YieldTurnWork>(work)();
  return G_SOURCE_REMOVE;
}

}  // namespace

void RunAtNextTurn(YieldTurnWork work) {
  g_idle_add_full(G_PRIORITY_HIGH, RunOnce, reinterpret_cast<gpointer>(work), nullptr);
}

}  // namespace qrv::toolkit
