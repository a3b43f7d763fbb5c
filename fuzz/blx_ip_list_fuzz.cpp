// Brellix's IPList.ini: any file gives a list no longer than the section's
// keys allow, read without a hang whatever IPCount claims, and OK with an
// address in the field leaves a file that lists it (unless the list is full).
#include <algorithm>
#include <string>

#include "brellix/core/editors/ip_list_dlg.h"
#include "common/core/net/ip_list_file.h"
#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  platform::MakeDirectories(fuzz::TempFolder() + "/Config");
  const std::string path = fuzz::WriteTempFile("Config/IPList.ini", data, size);
  const std::size_t keys = platform::IniSectionLines(path, "IPList").size();
  const std::vector<std::string> entries = blx::LoadBrellixIPList(path);
  // Every entry but the gaps comes from a key of its own; the gaps are bounded.
  FUZZ_CHECK(entries.size() <= 0xFFFFu);
  FUZZ_CHECK(static_cast<std::size_t>(std::count_if(entries.begin(), entries.end(),
                                                    [](const std::string& e) { return !e.empty(); })) <= keys);

  blx::CIPListDlg dlg(path);
  dlg.OnInitDialog();
  FUZZ_CHECK(dlg.Entries().size() == entries.size());
  FUZZ_CHECK(std::is_sorted(dlg.Entries().begin(), dlg.Entries().end()));
  dlg.OnFieldChangedIP("127.0.0.3");
  FUZZ_CHECK(dlg.OnOK());
  FUZZ_CHECK(dlg.m_dwAddress == 0x7F000003u);
  // A full list takes no further address (it would not read back).
  const bool room = entries.size() < qrv::kMostIpListEntries ||
                    std::find(entries.begin(), entries.end(), "127.0.0.3") != entries.end();
  if (dlg.Saved() && room) {
    const std::vector<std::string> saved = blx::LoadBrellixIPList(path);
    FUZZ_CHECK(std::find(saved.begin(), saved.end(), "127.0.0.3") != saved.end());
  }
  return 0;
}
