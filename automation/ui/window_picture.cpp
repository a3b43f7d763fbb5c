#include "automation/ui/window_picture.h"

#include <wx/app.h>

#include <filesystem>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace qrv {
namespace {

// ImageMagick's import, started with an argument vector. The display is
// read by a separate program: a second read through a screen device context
// in one process gives back the first picture again under GTK.
bool GrabArea(const wxRect& area, const std::string& path) {
  const std::string crop = std::to_string(area.width) + "x" + std::to_string(area.height) + "+" +
                           std::to_string(area.x) + "+" + std::to_string(area.y);
  std::vector<std::string> args = {"import", "-silent", "-window", "root",
                                   "-crop",  crop,      "+repage", path};
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, "import", nullptr, nullptr, argv.data(), environ) != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  std::error_code ec;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(path, ec);
}

}  // namespace

bool SaveWindowPicture(wxWindow& window, const std::string& path) {
  if (window.IsTopLevel()) window.Raise();
  window.Refresh();
  window.Update();
  if (wxTheApp) wxTheApp->Yield(true);
  const wxRect area = window.GetScreenRect();
  if (area.IsEmpty()) return false;
  return GrabArea(area, path);
}

bool SaveScreenAreaPicture(const wxRect& area, const std::string& path) {
  if (wxTheApp) wxTheApp->Yield(true);
  return !area.IsEmpty() && GrabArea(area, path);
}

}  // namespace qrv
