// Config/Brellix.ini as Brellix reads it at start and when a document is
// made: the link settings ([CommConf]), the recent files and the About
// box's texts. The recent-file list holds at most four distinct, non-empty
// paths; the link settings and the recent files written back into the same
// file read back unchanged.
#include <algorithm>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/shell/recent_files.h"
#include "common/core/ini/ini.h"
#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "platform/file_util.h"

namespace {

blx::CommParam LoadedComm(blx::RecordingShell& shell) {
  blx::DocServices services;
  services.shell = &shell;
  blx::CBrellixDoc doc(services);
  doc.Parts().links.LoadCommSettings();
  return doc.Parts().records.comm;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string config = fuzz::TempFolder() + "/Config";
  platform::MakeDirectories(config);
  const std::string path = config + "/Brellix.ini";
  platform::WriteFileAtomic(path, data, size);

  blx::shell::RecentFiles recent;
  recent.Load(path);
  const auto& paths = recent.Paths();
  FUZZ_CHECK(paths.size() <= static_cast<std::size_t>(blx::shell::kRecentFileCount));
  for (std::size_t i = 0; i < paths.size(); ++i) {
    FUZZ_CHECK(!paths[i].empty());
    FUZZ_CHECK(std::count(paths.begin(), paths.end(), paths[i]) == 1);
    recent.MenuText(static_cast<int>(i));
  }
  const CIni ini(path);
  for (const char* key : {"Version", "Copyright", "ProductID"}) ini.GetString("AboutDlg", key);

  blx::RecordingShell shell;
  shell.configFolder = config;
  shell.programFolder = fuzz::TempFolder();
  blx::CommParam comm = LoadedComm(shell);
  {
    blx::DocServices services;
    services.shell = &shell;
    blx::CBrellixDoc doc(services);
    doc.Parts().records.comm = comm;
    doc.Parts().links.SaveCommSettings();
  }
  // Every value written is the one read, so whatever the writer took or
  // refused, the file reads back the same settings.
  FUZZ_CHECK(LoadedComm(shell) == comm);
  if (recent.Save(path)) {
    blx::shell::RecentFiles again;
    again.Load(path);
    FUZZ_CHECK(again.Paths() == paths);
  }
  return 0;
}
