// GTK's criticals and warnings while it lives, their messages gathered
// (GLib's log handler for GTK's domain).
#pragma once

#include <string>

namespace qrv::toolkit {

class GtkComplaints {
 public:
  GtkComplaints();
  ~GtkComplaints();
  GtkComplaints(const GtkComplaints&) = delete;
  GtkComplaints& operator=(const GtkComplaints&) = delete;
  bool Listening() const { return m_handler != 0; }
  // One line each.
  const std::string& Seen() const { return m_seen; }

 private:
  unsigned m_handler = 0;
  std::string m_seen;
};

}  // namespace qrv::toolkit
