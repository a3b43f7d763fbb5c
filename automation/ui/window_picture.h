// A picture of one window as a PNG file, for the tests and the test script:
// what the window's own X window shows of its area, nothing around it, read
// in the process.
#pragma once

#include <wx/window.h>

#include <string>

namespace qrv {

// Paints what is pending and saves the window's area; false when no picture
// could be written.
bool SaveWindowPicture(wxWindow& window, const std::string& path);

// A picture of an area of the screen (a context menu, which is no window
// of ours).
bool SaveScreenAreaPicture(const wxRect& area, const std::string& path);

}  // namespace qrv
