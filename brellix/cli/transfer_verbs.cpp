#include "brellix/cli/transfer_verbs.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

namespace {

using Args = std::vector<int>;

// A routine of one route, by its name.
template <typename Route>
struct Verb {
  const char* name;
  const char* args;  // argument names after the link's station
  std::size_t count;
  std::function<long long(Route&, int link, int station, const Args&)> run;
};

// Manager route: rack and slot first.
const std::vector<Verb<ManagerRoutines>>& ManagerVerbs() {
  static const std::vector<Verb<ManagerRoutines>> verbs = {
      {"DownloadModuleParamsByManager", "RACK SLOT MODULE", 3,
       [](ManagerRoutines& t, int l, int s, const Args& a) {
         return t.DownloadModuleParamsByManager(l, s, a[0], a[1], a[2]);
       }},
      {"UploadModuleParamsByManager", "RACK SLOT", 2,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.UploadModuleParamsByManager(l, s, a[0], a[1]); }},
      {"DownloadBacnetByManager", "RACK SLOT MAP", 3,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.DownloadBacnetByManager(l, s, a[0], a[1], a[2]); }},
      {"UploadBacnetByManager", "RACK SLOT", 2,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.UploadBacnetByManager(l, s, a[0], a[1]); }},
      {"DownloadGroupListsByManager", "RACK SLOT GROUPLIST", 3,
       [](ManagerRoutines& t, int l, int s, const Args& a) {
         return t.DownloadGroupListsByManager(l, s, a[0], a[1], a[2]);
       }},
      {"DownloadGroupListsAltByManager", "RACK SLOT GROUPLIST", 3,
       [](ManagerRoutines& t, int l, int s, const Args& a) {
         return t.DownloadGroupListsAltByManager(l, s, a[0], a[1], a[2]);
       }},
      {"UploadGroupListsByManager", "RACK SLOT", 2,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.UploadGroupListsByManager(l, s, a[0], a[1]); }},
      {"DownloadSequencesByManager", "RACK SLOT PORT SEQUENCE", 4,
       [](ManagerRoutines& t, int l, int s, const Args& a) {
         return t.DownloadSequencesByManager(l, s, a[0], a[1], a[2], a[3]);
       }},
      {"UploadSequencesByManager", "RACK SLOT PORT", 3,
       [](ManagerRoutines& t, int l, int s, const Args& a) {
         return t.UploadSequencesByManager(l, s, a[0], a[1], a[2]);
       }},
      {"DownloadModAdvByManager", "RACK SLOT PORT SET", 4,
       [](ManagerRoutines& t, int l, int s, const Args& a) {
         return t.DownloadModAdvByManager(l, s, a[0], a[1], a[2], a[3]);
       }},
      {"UploadModAdvByManager", "RACK SLOT PORT", 3,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.UploadModAdvByManager(l, s, a[0], a[1], a[2]); }},
      {"RestoreDefaultsByManager", "RACK SLOT", 2,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.RestoreDefaultsByManager(l, s, a[0], a[1]); }},
      {"SendShortCommandByManager", "RACK SLOT VALUE", 3,
       [](ManagerRoutines& t, int l, int s, const Args& a) {
         return t.SendShortCommandByManager(l, s, a[0], a[1], a[2]);
       }},
      {"ClearModuleLogByManager", "RACK SLOT VALUE", 3,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.ClearModuleLogByManager(l, s, a[0], a[1], a[2]); }},
      {"UploadHistoryByManager", "RACK SLOT", 2,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.UploadHistoryByManager(l, s, a[0], a[1]); }},
      {"ReadFirmwareVersionByManager", "RACK SLOT", 2,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.ReadFirmwareVersionByManager(l, s, a[0], a[1]); }},
      {"ReadFirmwareVersionLongByManager", "RACK SLOT", 2,
       [](ManagerRoutines& t, int l, int s, const Args& a) {
         return t.ReadFirmwareVersionLongByManager(l, s, a[0], a[1]);
       }},
      {"ReadModuleStatusByManager", "RACK SLOT", 2,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.ReadModuleStatusByManager(l, s, a[0], a[1]); }},
      {"ReadModuleStatusLongByManager", "RACK SLOT", 2,
       [](ManagerRoutines& t, int l, int s, const Args& a) { return t.ReadModuleStatusLongByManager(l, s, a[0], a[1]); }},
  };
  return verbs;
}

// Controller route: the position (extension + 99) first.
const std::vector<Verb<PlcRoutines>>& PlcVerbs() {
  static const std::vector<Verb<PlcRoutines>> verbs = {
      {"DownloadModuleParamsByPlc", "POSITION MODULE", 2,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.DownloadModuleParamsByPlc(l, s, a[0], a[1]); }},
      {"UploadModuleParamsByPlc", "POSITION", 1,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.UploadModuleParamsByPlc(l, s, a[0]); }},
      {"DownloadModAdvByPlc", "POSITION PORT SET", 3,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.DownloadModAdvByPlc(l, s, a[0], a[1], a[2]); }},
      {"UploadModAdvByPlc", "POSITION PORT", 2,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.UploadModAdvByPlc(l, s, a[0], a[1]); }},
      {"DownloadGroupListsByPlc", "POSITION GROUPLIST", 2,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.DownloadGroupListsByPlc(l, s, a[0], a[1]); }},
      {"UploadGroupListsByPlc", "POSITION", 1,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.UploadGroupListsByPlc(l, s, a[0]); }},
      {"DownloadSequencesByPlc", "POSITION PORT SEQUENCE", 3,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.DownloadSequencesByPlc(l, s, a[0], a[1], a[2]); }},
      {"UploadSequencesByPlc", "POSITION PORT", 2,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.UploadSequencesByPlc(l, s, a[0], a[1]); }},
      {"DownloadBacnetByPlc", "POSITION MAP", 2,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.DownloadBacnetByPlc(l, s, a[0], a[1]); }},
      {"UploadBacnetByPlc", "POSITION", 1,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.UploadBacnetByPlc(l, s, a[0]); }},
      {"RestoreDefaultsByPlc", "POSITION", 1,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.RestoreDefaultsByPlc(l, s, a[0]); }},
      {"SendShortCommandByPlc", "POSITION VALUE", 2,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.SendShortCommandByPlc(l, s, a[0], a[1]); }},
      {"UploadHistoryByPlc", "POSITION", 1,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.UploadHistoryByPlc(l, s, a[0]); }},
      {"WriteControlRegisterByPlc", "POSITION", 1,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.WriteControlRegisterByPlc(l, s, a[0]); }},
      {"ReadFirmwareVersionByPlc", "POSITION", 1,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.ReadFirmwareVersionByPlc(l, s, a[0]); }},
      {"ReadModuleStatusByPlc", "POSITION", 1,
       [](PlcRoutines& t, int l, int s, const Args& a) { return t.ReadModuleStatusByPlc(l, s, a[0]); }},
      // Opens and closes a link of its own.
      {"QueryPresentModules", "", 0, [](PlcRoutines& t, int, int, const Args&) { return t.QueryPresentModules(); }},
  };
  return verbs;
}

std::string Hex(const std::uint8_t* bytes, std::size_t n) {
  std::string out;
  char pair[3];
  for (std::size_t i = 0; i < n; ++i) {
    std::snprintf(pair, sizeof pair, "%02X", bytes[i]);
    out += pair;
  }
  return out;
}

template <typename Route>
const Verb<Route>* Find(const std::vector<Verb<Route>>& verbs, const std::string& name) {
  for (const Verb<Route>& v : verbs)
    if (name == v.name) return &v;
  return nullptr;
}

// The routine's result, or nullopt for a name neither route has.
template <typename Route>
std::optional<long long> Run(const std::vector<Verb<Route>>& verbs, Route& route, int link, int station,
                             const std::string& name, const Args& args) {
  const Verb<Route>* v = Find(verbs, name);
  if (!v) return std::nullopt;
  if (args.size() != v->count) throw std::runtime_error(name + " takes " + v->args);
  return v->run(route, link, station, args);
}

}  // namespace

std::string RunTransferVerb(const TransferRoutes& routes, CBrellixDoc& doc, int& link, const std::string& name,
                            const Args& args) {
  const int station = doc.Parts().records.comm[kSlaveID];
  std::optional<long long> ran = Run(ManagerVerbs(), routes.Manager(), link, station, name, args);
  if (!ran) ran = Run(PlcVerbs(), routes.Plc(), link, station, name, args);
  if (!ran) throw std::runtime_error("unknown transfer routine " + name);
  const long long result = *ran;
  std::string line = name + " " + std::to_string(result);
  if (name.find("ReadModuleStatus") == 0)
    line += "\nstatus " + Hex(doc.Parts().areas.ModuleStatus().data(), doc.Parts().areas.ModuleStatus().size());
  if (name == "QueryPresentModules") {
    char model[16];
    std::snprintf(model, sizeof model, "%X", static_cast<unsigned>(doc.Parts().areas.KestoModelCode()));
    line += "\nmodel 0x" + std::string(model);
  }
  // The controller route closes the link after a failed firmware or status read.
  if ((name == "ReadFirmwareVersionByPlc" && result == 0xFFFF) || (name == "ReadModuleStatusByPlc" && result == 0))
    link = -1;
  return line;
}

int TransferVerbArgumentCount(const std::string& name) {
  if (const auto* v = Find(ManagerVerbs(), name)) return static_cast<int>(v->count);
  if (const auto* v = Find(PlcVerbs(), name)) return static_cast<int>(v->count);
  return -1;
}

}  // namespace blx
