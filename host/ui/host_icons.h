// The host's icons: the commands of its toolbars and menus and the kinds of
// its tree and output rows, drawn from our own SVG files (host/ui/icons/,
// compiled into the program) at whatever size the screen needs.
#pragma once

#include <wx/bmpbndl.h>

#include <map>
#include <string>

namespace qrv::host {

// An icon by its file name without ".svg" ("307-search"); an empty bundle for
// a name that has none.
wxBitmapBundle HostIcon(const std::string& name);

// Every icon's SVG text by name (made at build time).
const std::map<std::string, const char*>& HostIconSources();

}  // namespace qrv::host
