// The batch run on any parameter text ("@" naming the folder of the job's
// project file). The first byte scripts the outcome: bits 0-5 make one
// transfer routine each fail, bit 7 every link open; links open without a
// port, so no job leaves this process. The run never reads past a
// field, leaves Result.txt holding at most a time line and "OK" or "NG",
// and keeps the project within its limits.
#include <filesystem>
#include <fstream>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/link_ports.h"
#include "brellix/core/recording_services.h"
#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"

namespace {

class ScriptedPorts : public blx::LinkPorts {
 public:
  explicit ScriptedPorts(bool fail) : m_fail(fail) {}
  int OpenSerial(int port, int, int, int) override { return m_fail ? -1 : port; }
  int OpenTcp(std::uint32_t, int) override { return m_fail ? -1 : 1; }
  void CloseSerial(int) override {}
  void CloseSocket(int) override {}

 private:
  bool m_fail;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t script = data[0];
  const std::string folder = fuzz::TempFolder();
  // "@" stands for the target's folder, where the job's project file lies.
  std::string text;
  for (std::size_t i = 1; i < size; ++i) {
    if (data[i] == '@') text += folder;
    else text += static_cast<char>(data[i]);
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename() != "Job.blx") std::filesystem::remove_all(entry.path());
  }
  // The project file a download line may name ("Job.blx" in the folder).
  if (!std::filesystem::exists(folder + "/Job.blx")) {
    blx::CBrellixDoc source;
    source.OnNewDocument();
    source.Parts().edits.AddModule();
    source.Parts().records.Modules().Get(0)->Slot = 1;
    source.Parts().records.Modules().Get(0)->params.SetWord(blx::kCom1Protocol, 1);
    source.Parts().edits.AddGroupList();
    source.Parts().records.GroupLists().Get(0)->Slot = 1;
    source.OnSaveDocument(folder + "/Job.blx");
  }

  blx::RecordingTransfers transfers;
  const char* routines[] = {"DownloadModuleParamsByPlc", "DownloadGroupListsByPlc", "DownloadModuleParamsByManager",
                            "UploadModuleParamsByPlc", "UploadModuleParamsByManager", "UploadGroupListsByPlc"};
  for (int i = 0; i < 6; ++i) {
    if (script & (1 << i)) transfers.results[routines[i]] = -1;
  }
  blx::RecordingShell shell;
  shell.programFolder = folder;
  shell.configFolder = folder + "/Config";
  blx::RecordingDialogs dialogs;
  dialogs.kestoModules.push_back(1);
  dialogs.rackSlots.push_back({1, 1});
  ScriptedPorts ports(script & 0x80);
  blx::DocServices services;
  services.routes = &transfers.routes;
  services.shell = &shell;
  services.dialogs = &dialogs;
  services.ports = &ports;
  blx::CBrellixDoc doc(services);
  doc.OnNewDocument();
  doc.RunBatch(text);

  FUZZ_CHECK(doc.Parts().records.Modules().Count() <= doc.Parts().edits.ModuleLimit());
  std::ifstream in(folder + "/Result.txt", std::ios::binary);
  if (in) {
    const std::string result((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string tail = result.size() >= 2 ? result.substr(result.size() - 2) : result;
    FUZZ_CHECK(tail == "OK" || tail == "NG");
    FUZZ_CHECK(result.size() <= 2 || result.find("\r\n") == result.size() - 4);
  }
  return 0;
}
