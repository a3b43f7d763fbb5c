/*
 * Passes close requests on to handlers registered per widget, through a single GTK emission hook.
 * The first watch installs the hook, each request is compared with all watches, and ending the
 * last watch removes the hook again.
 */
#include "common/ui/toolkit/close_request.h"

#include <gtk/gtk.h>

#include <map>

namespace qrv::toolkit {
namespace {

struct Watch {
  GtkWidget* widget;
  CloseRequestHandler heard;
  void* data;
};

// One emission hook for all watches: a hook sees every widget's request.
std::map<unsigned long, Watch>& Watches() {
  static std::map<unsigned long, Watch> watches;
  return watches;
}

guint DeleteSignal() { return g_signal_lookup("delete-event", GTK_TYPE_WIDGET); }

gulong g_hook = 0;
unsigned long g_nextWatch = 1;

gboolean OnDeleteEmitted(GSignalInvocationHint*, guint count, const GValue* values, gpointer) {
  // The first value of an emission is the object it is emitted on.
  if (count < 1 || !G_VALUE_HOLDS_OBJECT(&values[0])) return TRUE;
  auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
  // Copied first: a handler may end its own watch.
  std::map<unsigned long, Watch> watches = Watches();
  for (const auto& [id, watch] : watches) {
    // The copy may hold a watch that an earlier handler ended in this round, so the live map is
    // asked before each call.
    if (watch.widget == widget && Watches().count(id)) watch.heard(watch.data);
  }
  return TRUE;  // the hook stays
}

}  // namespace

unsigned long WatchCloseRequests(GtkWidget* widget, CloseRequestHandler heard, void* data) {
  if (!widget || !heard) return 0;
  if (!g_hook) g_hook = g_signal_add_emission_hook(DeleteSignal(), 0, OnDeleteEmitted, nullptr, nullptr);
  // Ids start at 1 and are not given out again when a watch ends, which leaves 0 to mean no watch.
  const unsigned long id = g_nextWatch++;
  Watches()[id] = Watch{widget, heard, data};
  return id;
}

void StopWatchingCloseRequests(unsigned long watch) {
  Watches().erase(watch);
  if (Watches().empty() && g_hook) {
    g_signal_remove_emission_hook(DeleteSignal(), g_hook);
    g_hook = 0;
  }
}

}  // namespace qrv::toolkit
