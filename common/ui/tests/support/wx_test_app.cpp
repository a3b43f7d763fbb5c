/*
 * Drives real wx windows from a test: the application is started once, events are pumped for a
 * stretch of time, and keys and pastes go through the live display. EnsureWxApp has to run before
 * anything that pumps, since Pump works through wxTheApp. The typing and pasting helpers set the
 * focus and selection first, send the simulated keys, then pump so that the edit has time to
 * handle them before the caller reads its value.
 */
#include "wx_test_app.h"

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/clipbrd.h>
#include <wx/dialog.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "automation/ui/window_picture.h"

namespace qrv::test {

void EnsureWxApp() {
  static bool started = false;
  if (started) return;
  started = true;
  // Static, so the arguments outlive this call for whatever in wx still refers to them.
  static int argc = 1;
  static char name[] = "common_ui_test";
  static char* argv[] = {name, nullptr};
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) std::abort();
  wxImage::AddHandler(new wxPNGHandler);
}

void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  // The test stands at the end, so one turn runs even when ms is 0.
  do {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxMilliSleep(5);
  } while (std::chrono::steady_clock::now() < end);
}

bool InModalLoop(wxDialog& dialog, const std::function<void()>& body) {
  bool ran = false;
  // Queued before ShowModal, which blocks until the dialog ends, so this runs inside the modal
  // loop while the locals it refers to are still alive.
  dialog.CallAfter([&] {
    Pump(100);
    body();
    ran = true;
    dialog.EndModal(wxID_CANCEL);
  });
  const int answer = dialog.ShowModal();
  return ran && answer == wxID_CANCEL;
}

namespace {

void FocusAndSelect(wxTextCtrl& edit, long from, long to) {
  edit.SetFocus();
  Pump(50);
  // After the focus, which may select all or place the caret.
  if (to < 0)
    edit.SetSelection(from, edit.GetLastPosition());
  else
    edit.SetSelection(from, to);
}

}  // namespace

void TypeKeysOver(wxTextCtrl& edit, const char* keys, long from, long to) {
  FocusAndSelect(edit, from, to);
  wxUIActionSimulator().Text(keys);
  Pump(200);
}

void PasteOver(wxTextCtrl& edit, const char* text, long from, long to) {
  if (!wxTheClipboard->Open()) {
    ADD_FAILURE() << "the clipboard does not open";
    return;
  }
  // The clipboard takes ownership of the data object, so it is not deleted here.
  wxTheClipboard->SetData(new wxTextDataObject(wxString::FromUTF8(text)));
  wxTheClipboard->Close();
  FocusAndSelect(edit, from, to);
  wxUIActionSimulator().Char('v', wxMOD_CONTROL);
  Pump(400);
}

bool SaveScreenshot(wxWindow* window, const std::string& name) {
  const char* bin = std::getenv("QRV_BIN_DIR");
  // The folder lies beside the bin folder: /b/bin gives /b/screenshots. Without the variable the
  // parent of "." is empty, and the pictures go to screenshots under the working directory.
  const std::filesystem::path folder =
      std::filesystem::path(bin ? bin : ".").parent_path() / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  window->Refresh();
  window->Update();
  Pump(150);
  return SaveWindowPicture(*window, (folder / (name + ".png")).string());
}

TempHome::TempHome() {
  // An array and not a pointer to a literal, because mkdtemp writes the final name over the X
  // characters.
  char pattern[] = "/tmp/qrv-commonui-XXXXXX";
  if (!mkdtemp(pattern)) std::abort();
  m_path = pattern;
  setenv("QRV_CONFIG_HOME", (m_path + "/config").c_str(), 1);
  setenv("QRV_DATA_HOME", (m_path + "/data").c_str(), 1);
}

TempHome::~TempHome() {
  std::error_code ec;
  std::filesystem::remove_all(m_path, ec);
}

}  // namespace qrv::test
