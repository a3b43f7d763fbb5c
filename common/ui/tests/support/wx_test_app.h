// What the wx tests share: one application object for the process, event
// pumping, temporary profile folders and screenshots for a person to see.
#pragma once

#include <wx/window.h>

class wxDialog;
class wxTextCtrl;

#include <functional>
#include <string>

namespace qrv::test {

// Starts wx once (the display comes from DISPLAY, Xvfb in the test run).
void EnsureWxApp();
// Lets queued and toolkit events run for about ms milliseconds.
void Pump(int ms = 50);
// Shows the dialog modal and runs body inside its loop (after the first
// events), then ends it with Cancel; false unless body ran to its end and
// the dialog answered Cancel.
bool InModalLoop(wxDialog& dialog, const std::function<void()>& body);
// Real keys through the display server over the edit's text from..to
// (all of it unless given), as a user who selected it types; the edit
// takes the focus first.
void TypeKeysOver(wxTextCtrl& edit, const char* keys, long from = 0, long to = -1);
// The text put on the clipboard and pasted with Ctrl+V, a real key, over
// the edit's text from..to (all of it unless given).
void PasteOver(wxTextCtrl& edit, const char* text, long from = 0, long to = -1);
// Saves a picture of the window alone as <build>/screenshots/<name>.png.
bool SaveScreenshot(wxWindow* window, const std::string& name);

// QRV_CONFIG_HOME and QRV_DATA_HOME in a fresh folder, removed afterwards.
class TempHome {
 public:
  TempHome();
  ~TempHome();
  const std::string& Path() const { return m_path; }

 private:
  std::string m_path;
};

}  // namespace qrv::test
