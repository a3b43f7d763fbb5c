/*
 * Gathers messages through a GLib log handler that lives exactly as long as the object.
 */
#include "common/ui/toolkit/automation/gtk_complaints.h"

#include <glib.h>

namespace qrv::toolkit {

GtkComplaints::GtkComplaints() {
  // Captures nothing, so it converts to GLib's plain callback; the object comes in as user data
  // and must stay at its address.
  const auto count = [](const gchar*, GLogLevelFlags, const gchar* message, gpointer self) {
    static_cast<GtkComplaints*>(self)->m_seen += std::string(message) + "\n";
  };
  m_handler = g_log_set_handler("Gtk", static_cast<GLogLevelFlags>(G_LOG_LEVEL_CRITICAL | G_LOG_LEVEL_WARNING), count,
                                this);
}

GtkComplaints::~GtkComplaints() {
  if (m_handler) g_log_remove_handler("Gtk", m_handler);
}

}  // namespace qrv::toolkit
