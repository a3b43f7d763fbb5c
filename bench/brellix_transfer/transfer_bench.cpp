// One fixture project (module parameters, an item set with full tables, a
// group list near its budget, a sequence, a BACnet map) downloaded to one
// module on each route against blxsim on loopback, in one run:
// - controller route over Modbus TCP, blxsim reporting state 2 on the second
//   poll: wall time over the time the handshake's mandated sleeps really
//   took (the sleeps as asked plus what the system oversleeps each of them,
//   measured on the same sleeps; should stay below 1.05);
// - manager route through qrvmanager (QRV_BIN_DIR, or beside this program):
//   the downloads through the program, replayed in rounds interleaved with
//   as many bare SendCommMan/RecvCommMan exchanges of the same frames, total
//   time over total time (should stay below 1.2). It sends what the manager
//   route builds here: the module parameters and the BACnet map.
// A ratio above its limit is reported, not failed: the figures are only as
// quiet as the machine. The program fails only when a download fails.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/manager_route.h"
#include "brellix/core/transfer/timeout_wait.h"
#include "comm/manager_query.h"
#include "comm/ravlink.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"

extern char** environ;

namespace {

using namespace blx;
using Steady = std::chrono::steady_clock;

double Ms(Steady::time_point from) {
  return std::chrono::duration<double, std::milli>(Steady::now() - from).count();
}

// Real sleeps: what was asked and how long each really took.
class SleepingClock : public RecordingClock {
 public:
  void Sleep(int ms) override {
    const Steady::time_point start = Steady::now();
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    slept += Ms(start);
    asked += ms;
    ++count;
  }
  long long asked = 0;
  double slept = 0;
  int count = 0;
};

std::string SourceDir() {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return root ? root : QRV_BENCH_SOURCE_DIR;
}

std::string BinDir() {
  if (const char* bin = std::getenv("QRV_BIN_DIR")) return bin;
  return std::filesystem::read_symlink("/proc/self/exe").parent_path().string();
}

void BuildFixture(CBrellixDoc& doc, int slot, int rack) {
  doc.Parts().edits.AddModule();
  BLXCOM& m = *doc.Parts().records.Modules().Get(0);
  m.Rack = rack;
  m.Slot = slot;
  for (int w = 0; w < 80; ++w) m.params.SetWord(w, static_cast<std::uint16_t>(w));
  BACnet& map = *doc.Parts().records.BACnets().Get(0);
  map.Rack = rack;
  map.Slot = slot;
  map.ObjectCount = 32;
  for (int r = 0; r < 32; ++r) map.desc[static_cast<std::size_t>(r)].Set("Object " + std::to_string(r));
  doc.Parts().edits.AddModbusAdvance();
  for (ModAdvTable& t : doc.Parts().records.ModbusAdvances().Get(0)->tables) {
    t.ItemCount = kTableRows;
    for (int r = 0; r < kTableRows; ++r) t.desc[static_cast<std::size_t>(r)].Set("Item " + std::to_string(r));
  }
  // Groups of ten commands until the budget refuses the next.
  doc.Parts().edits.AddGroupList();
  doc.Parts().records.GroupLists().Get(0)->Slot = slot;
  for (int g = 0; doc.Parts().edits.AddGroup(0); ++g) {
    for (int c = 0; c < 10 && doc.Parts().edits.AddCommand(0, g); ++c) {
    }
  }
  doc.Parts().edits.AddSequence();
  for (int e = 0; e < 100; ++e) doc.Parts().edits.AddSequenceGroup(0, static_cast<std::uint16_t>(e + 1), 0);
}

struct Manager {
  pid_t pid = -1;
  explicit Manager(const std::string& socket) {
    const std::string exe = BinDir() + "/qrvmanager";
    std::vector<std::string> args = {exe, "--socket", socket, "--driver", "3=udp"};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    if (posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&fa);
    setenv("QRV_MANAGER_SOCKET", socket.c_str(), 1);
  }
  ~Manager() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, nullptr, 0);
    }
  }
};

// The manager link that keeps every frame sent, for the bare replay.
class KeepingLink : public RavlinkManagerLink {
 public:
  using RavlinkManagerLink::RavlinkManagerLink;
  int SendCommMan(int conn, int driverId, std::uint32_t addr, int port, const std::uint8_t* frame,
                  int length) override {
    frames.emplace_back(frame, frame + length);
    return RavlinkManagerLink::SendCommMan(conn, driverId, addr, port, frame, length);
  }
  std::vector<std::vector<std::uint8_t>> frames;
};

int ControllerRouteRun(std::FILE* out) {
  blxsim::BlxSimOptions o;
  o.udp = false;
  blxsim::BlxSim sim(blxsim::loadProfileFile(SourceDir() + "/sim/blxsim/profiles/kesto.ini"), o);
  sim.start();
  SleepingClock clock;
  DocServices s;
  s.clock = &clock;
  CBrellixDoc doc(s);
  doc.OnNewDocument();
  auto& c = doc.Parts().records.comm;
  c[kPLCSeries] = 0;
  c[kCommType] = 1;
  c[kSlaveID] = 1;
  c[kAutoRetry] = 6;
  c[kTimeout] = 1000;
  c[kTCPDelay] = 20;
  c[kIPAddr] = 0x7F000001;
  c[kIPPort] = sim.modbusTcpPort();
  BuildFixture(doc, 1, 0);
  CRavlink ravlink;
  RavlinkControllerLink link(ravlink);
  blx::ControllerRoute route(doc.TransferSide(), link);
  const int handle = route.OpenLink();
  if (handle < 0) return 1;
  constexpr int kPosition = 100;
  const Steady::time_point start = Steady::now();
  int results[6] = {route.WriteControlRegisterByPlc(handle, 1, kPosition) ? 1 : -1,
                    route.DownloadModuleParamsByPlc(handle, 1, kPosition, 0),
                    route.DownloadModAdvByPlc(handle, 1, kPosition, 1, 0),
                    route.DownloadGroupListsByPlc(handle, 1, kPosition, 0),
                    route.DownloadSequencesByPlc(handle, 1, kPosition, 1, 0),
                    route.DownloadBacnetByPlc(handle, 1, kPosition, 0)};
  const double wall = Ms(start);
  route.CloseLink(handle);
  for (int r : results)
    if (r != 1) {
      std::fprintf(out, "controller route: a download failed (%d)\n", r);
      return 1;
    }
  doc.Parts().edits.UpdateGroupListSize(0);
  const double ratio = wall / clock.slept;
  std::fprintf(out,
               "controller route: group list %d of 30720 bytes; %.0f ms wall; %d mandated sleeps of %lld ms took "
               "%.1f ms (%.2f ms oversleep each); ratio %.3f (limit 1.05%s)\n",
               doc.Parts().records.GroupLists().Get(0)->ByteSize, wall, clock.count, clock.asked, clock.slept,
               (clock.slept - static_cast<double>(clock.asked)) / std::max(clock.count, 1), ratio,
               ratio < 1.05 ? "" : ", above it");
  return 0;
}

// The manager route's replay: at least this many rounds, and this long each way.
constexpr std::size_t kManagerRounds = 50;
constexpr double kManagerMs = 1000;

int ManagerRouteRun(std::FILE* out) {
  blxsim::BlxSimOptions o;
  o.modbusTcp = false;
  blxsim::BlxSim sim(blxsim::loadProfileFile(SourceDir() + "/sim/blxsim/profiles/orunel.ini"), o);
  sim.start();
  const std::string folder = std::filesystem::temp_directory_path() / ("bench-blx-" + std::to_string(getpid()));
  std::filesystem::create_directories(folder);
  // qrvmanager keeps its socket only in a folder of the user's own.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_all, std::filesystem::perm_options::replace);
  int rc = 1;
  {
    Manager manager(folder + "/m.sock");
    int port = -1;
    for (int i = 0; i < 100 && port <= 0; ++i) {
      port = comm::QueryManagerPort(100);
      if (port <= 0) usleep(20000);
    }
    CBrellixDoc doc;
    doc.OnNewDocument();
    auto& c = doc.Parts().records.comm;
    c[kPLCSeries] = kOrunel;
    c[kDriverID] = 3;
    c[kIPAddr] = 0x7F000001;
    c[kIPPort] = sim.udpPort();
    c[kAutoRetry] = 2;
    c[kTimeout] = 1000;
    BuildFixture(doc, 2, 1);
    const int conn = port > 0 ? doc.Parts().link.OpenSocket(doc.Parts().link.GetSocketConnNum(), CRavlink::kSocketTcp,
                                                       0x7F000001, port, 0)
                              : -1;
    if (conn > 0) {
      KeepingLink link(doc.Parts().link);
      ManagerRoute transfers(doc.TransferSide(), link);
      auto throughProgram = [&] {
        link.frames.clear();
        return transfers.DownloadModuleParamsByManager(conn, 0, 1, 2, 0) == 1 &&
               transfers.DownloadBacnetByManager(conn, 0, 1, 2, 0) == 1;
      };
      // The first run records the frames that the bare replay sends.
      if (throughProgram()) {
        const std::vector<std::vector<std::uint8_t>> frames = link.frames;
        std::vector<std::uint8_t> reply(1500);
        auto bare = [&] {
          for (const auto& f : frames) {
            doc.Parts().link.SendCommMan(conn, 3, 0x7F000001, sim.udpPort(), f.data(), static_cast<int>(f.size()));
            int status = 0;
            doc.Parts().link.RecvCommMan(conn, &status, reply.data(),
                                         comm::io::ReplyWait::Ms(ReplyWaitOf(c[kTimeout])));
          }
        };
        // Rounds of both, side by side in alternating order, until each has
        // run long enough; the median of the rounds' ratios leaves out the
        // rounds that the machine's noise hit on one side only.
        double program = 0, bareTotal = 0;
        std::vector<double> ratios;
        bool ok = true;
        while (ok && (ratios.size() < kManagerRounds || program < kManagerMs || bareTotal < kManagerMs)) {
          double roundProgram = 0, roundBare = 0;
          for (int half = 0; half < 2 && ok; ++half) {
            Steady::time_point start = Steady::now();
            if ((half == 0) == (ratios.size() % 2 == 0)) {
              ok = throughProgram();
              roundProgram = Ms(start);
            } else {
              bare();
              roundBare = Ms(start);
            }
          }
          program += roundProgram;
          bareTotal += roundBare;
          ratios.push_back(roundProgram / roundBare);
        }
        if (ok) {
          std::sort(ratios.begin(), ratios.end());
          const double ratio = ratios[ratios.size() / 2];
          std::fprintf(out,
                       "manager route: %zu rounds of %zu exchanges, %.1f ms through the program, %.1f ms bare; "
                       "median ratio %.3f (limit 1.2%s)\n",
                       ratios.size(), frames.size(), program, bareTotal, ratio, ratio < 1.2 ? "" : ", above it");
          rc = 0;
        } else {
          std::fprintf(out, "manager route: a download failed in round %zu\n", ratios.size());
        }
      } else {
        std::fprintf(out, "manager route: a download failed\n");
      }
      doc.Parts().link.CloseSocket(conn);
    } else {
      std::fprintf(out, "manager route: qrvmanager did not answer\n");
    }
  }
  std::filesystem::remove_all(folder);
  return rc;
}

}  // namespace

int main() {
  const int controller = ControllerRouteRun(stdout);
  const int manager = ManagerRouteRun(stdout);
  return controller != 0 ? controller : manager;
}
