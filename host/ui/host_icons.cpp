/*
 * Looks a name up among the compiled-in SVG texts and wraps the match with a 16x16 default size.
 */
#include "host/ui/host_icons.h"

namespace qrv::host {

wxBitmapBundle HostIcon(const std::string& name) {
  const auto& sources = HostIconSources();
  const auto it = sources.find(name);
  if (it == sources.end()) return wxBitmapBundle();
  return wxBitmapBundle::FromSVG(it->second, wxSize(16, 16));
}

}  // namespace qrv::host
