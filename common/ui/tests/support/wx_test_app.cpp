#include "wx_test_app.h"

#include <wx/app.h>
#include <wx/dcclient.h>
#include <wx/dcmemory.h>
#include <wx/dcscreen.h>
#include <wx/image.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

namespace qrv::test {

void EnsureWxApp() {
  static bool started = false;
  if (started) return;
  started = true;
  static int argc = 1;
  static char name[] = "common_ui_test";
  static char* argv[] = {name, nullptr};
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) std::abort();
  wxImage::AddHandler(new wxPNGHandler);
}

void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxTheApp->ProcessIdle();
    wxMilliSleep(5);
  } while (std::chrono::steady_clock::now() < end);
}

namespace {

// ImageMagick's import, started with an argument vector.
bool GrabWithImport(const wxRect& area, const std::string& file) {
  const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
                           std::to_string(area.x) + "+" + std::to_string(area.y);
  std::vector<std::string> args = {"import", "-silent", "-window", "root", "-crop", crop, file};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "import", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(file);
}

}  // namespace

bool SaveScreenshot(wxWindow* window, const std::string& name) {
  const char* bin = std::getenv("QRV_BIN_DIR");
  const std::filesystem::path folder =
      std::filesystem::path(bin ? bin : ".").parent_path() / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  window->Refresh();
  window->Update();
  Pump(150);
  const wxRect area = window->GetScreenRect();
  const std::string file = (folder / (name + ".png")).string();
  // GTK's screen DC hands back its first picture again on later grabs in
  // the same process, so the X server is asked directly when it can be.
  if (GrabWithImport(area, file)) return true;
  wxBitmap bitmap(area.width, area.height);
  wxMemoryDC memory(bitmap);
  wxScreenDC screen;
  memory.Blit(0, 0, area.width, area.height, &screen, area.x, area.y);
  memory.SelectObject(wxNullBitmap);
  return bitmap.SaveFile(file, wxBITMAP_TYPE_PNG);
}

TempHome::TempHome() {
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
