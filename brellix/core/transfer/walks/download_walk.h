// The download of one module position: which transfer routines run for it,
// in which order, and the report line each result gets. The document's
// command chooses the positions and shows the report.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "brellix/core/transfer_project.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

class DownloadWalk {
 public:
  DownloadWalk(const TransferProject& project, const TransferRoutes& routes) : m_project(project), m_routes(routes) {}

  // A Kesto extension position (1-8) of the given type word, on the
  // controller route; a rack entry (1-32) of an Orunel or Ilkara rack, on
  // the manager route. Each adds its lines and an empty
  // one to the report; false when an older firmware stopped the download.
  bool DownloadKestoPosition(int position, std::uint16_t type, std::vector<std::string>& report);
  bool DownloadRackPosition(int rack, int entry, std::vector<std::string>& report);
  // Whether a position so far failed anywhere: a transfer, the link, the firmware.
  bool Failed() const { return m_failed; }

 private:
  // A report line from a UI text with one argument (the catalogue's %s).
  std::string Line(int id, const std::string& arg = {});

  TransferProject m_project;
  const TransferRoutes& m_routes;
  bool m_failed = false;
};

}  // namespace blx
