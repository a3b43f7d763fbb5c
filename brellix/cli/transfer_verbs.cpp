#include "brellix/cli/transfer_verbs.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/transfer_routes.h"

namespace blx {

namespace {

using Args = std::vector<int>;

// A routine of one route, by its name.
template <typename Route>
struct Verb {
  std::string name;
  std::size_t count;  // arguments after the link's station
  std::function<long long(Route&, int link, int station, const Args&)> run;
  // Whether a result is the routine's failure.
  std::function<bool(long long)> failed;
};

// The routine's listed failure, and for a signed result every negative
// code (each step of a download fails with a code of its own).
template <typename Result>
std::function<bool(long long)> FailureOf(Result failure) {
  return [failure](long long r) {
    return r == static_cast<long long>(failure) || (std::is_signed_v<Result> && r < 0);
  };
}

template <typename Route, typename Result, typename... Ints, std::size_t... I>
long long CallOnLink(Route& route, Result (Route::*routine)(Ints...), int link, int station, const Args& a,
                     std::index_sequence<I...>) {
  return static_cast<long long>((route.*routine)(link, station, a[I]...));
}

// A routine on the link blxcli opened: the link and station, then its own
// arguments. One without parameters opens and closes a link of its own. The
// wizards are none: they ask the user through their dialogs.
template <typename Route, typename Result, typename... Ints>
void AddVerb(std::vector<Verb<Route>>& verbs, const char* name, Result (Route::*routine)(Ints...), Result failure) {
  if constexpr (std::is_same_v<Result, WindowChange>) {
    return;
  } else if constexpr (sizeof...(Ints) == 0) {
    verbs.push_back({name, 0,
                     [routine](Route& route, int, int, const Args&) {
                       return static_cast<long long>((route.*routine)());
                     },
                     FailureOf(failure)});
  } else {
    static_assert(sizeof...(Ints) >= 2, "a routine on a link takes the link and the station first");
    constexpr std::size_t count = sizeof...(Ints) - 2;
    verbs.push_back({name, count,
                     [routine](Route& route, int link, int station, const Args& a) {
                       return CallOnLink(route, routine, link, station, a, std::make_index_sequence<count>{});
                     },
                     FailureOf(failure)});
  }
}

#define BLX_ADD_VERB(result, name, names, failure) AddVerb(verbs, #name, &Route::name, result{failure});

// Manager route: rack and slot first.
const std::vector<Verb<ManagerRoutines>>& ManagerVerbs() {
  using Route = ManagerRoutines;
  static const std::vector<Verb<Route>> all = [] {
    std::vector<Verb<Route>> verbs;
    BLX_MANAGER_TRANSFER_ROUTINES(BLX_ADD_VERB)
    return verbs;
  }();
  return all;
}

// Controller route: the position (extension + 99) first.
const std::vector<Verb<PlcRoutines>>& PlcVerbs() {
  using Route = PlcRoutines;
  static const std::vector<Verb<Route>> all = [] {
    std::vector<Verb<Route>> verbs;
    BLX_PLC_TRANSFER_ROUTINES(BLX_ADD_VERB)
    return verbs;
  }();
  return all;
}

#undef BLX_ADD_VERB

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

struct Ran {
  long long result;
  bool failed;
};

// The routine's result, or nullopt for a name neither route has.
template <typename Route>
std::optional<Ran> Run(const std::vector<Verb<Route>>& verbs, Route& route, int link, int station,
                       const std::string& name, const Args& args) {
  const Verb<Route>* v = Find(verbs, name);
  if (!v) return std::nullopt;
  if (args.size() != v->count) throw std::runtime_error(name + " takes " + std::to_string(v->count) + " arguments");
  const long long result = v->run(route, link, station, args);
  return Ran{result, v->failed(result)};
}

}  // namespace

TransferVerbResult RunTransferVerb(const TransferRoutes& routes, CBrellixDoc& doc, int& link, const std::string& name,
                                   const Args& args) {
  const int station = doc.Parts().records.comm[kSlaveID];
  std::optional<Ran> ran = Run(ManagerVerbs(), routes.Manager(), link, station, name, args);
  if (!ran) ran = Run(PlcVerbs(), routes.Plc(), link, station, name, args);
  if (!ran) throw std::runtime_error("unknown transfer routine " + name);
  const long long result = ran->result;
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
  return {line, ran->failed};
}

int TransferVerbArgumentCount(const std::string& name) {
  if (const auto* v = Find(ManagerVerbs(), name)) return static_cast<int>(v->count);
  if (const auto* v = Find(PlcVerbs(), name)) return static_cast<int>(v->count);
  return -1;
}

}  // namespace blx
