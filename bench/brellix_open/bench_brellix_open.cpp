// File Open of large projects in the real Brellix: 68 group lists of 25
// groups (1,700) and of 200 groups (13,600, the Orunel family's most). Its
// test script takes the process's CPU time before the open and once the
// tree is laid out; the best of three runs of each counts. Eight times the
// groups should cost about eight times the CPU: the run fails when the
// ratio is above 10 or the large open takes a second of CPU or more.
// Needs a display.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/support/run_program.h"
#include "brellix/ui/shell/tests/support/large_project.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMostRatio = 10.0;
constexpr double kMostLargeSeconds = 1.0;

double ReadSeconds(const fs::path& file) {
  std::ifstream in(file);
  double seconds = -1;
  in >> seconds;
  return seconds;
}

// One run of Brellix that opens the project; the CPU seconds of the open,
// -1 when the run failed.
double TimedOpen(const fs::path& dir, const std::string& project) {
  const fs::path script = dir / "script";
  {
    std::ofstream out(script);
    out << "cputime " << (dir / "t0").string() << "\nopen " << project << "\ncputime " << (dir / "t1").string()
        << "\nquit\n";
  }
  std::vector<std::string> env;
  for (const auto& [name, value] : {std::pair<const char*, fs::path>{"QRV_CONFIG_HOME", dir / "cfg"},
                                    {"QRV_DATA_HOME", dir / "data"},
                                    {"QRV_RUNTIME_DIR", dir / "run"},
                                    {"QRV_TEST_SCRIPT", script}})
    env.push_back(std::string(name) + "=" + value.string());
  env.push_back("QRV_NONINTERACTIVE=1");
  if (!bench::RunProgram((dir / "Brellix").string(), env, (dir / "stderr").string())) return -1;
  const double t0 = ReadSeconds(dir / "t0"), t1 = ReadSeconds(dir / "t1");
  fs::remove(dir / "t0");
  fs::remove(dir / "t1");
  return t0 < 0 || t1 < 0 ? -1 : t1 - t0;
}

double BestOfThree(const fs::path& dir, const std::string& project) {
  double best = -1;
  for (int run = 0; run < 3; ++run) {
    const double seconds = TimedOpen(dir, project);
    if (seconds < 0) return -1;
    best = best < 0 ? seconds : std::min(best, seconds);
  }
  return best;
}

}  // namespace

int main() {
  char folder[] = "/tmp/qrv_bench_brellix_open_XXXXXX";
  if (!mkdtemp(folder)) return 1;
  const fs::path dir = folder;
  for (const auto& item : fs::directory_iterator(QRV_BENCH_BIN_DIR)) {
    const std::string name = item.path().filename().string();
    if (name == "Brellix" || name == "BLXUI.ini" || name == "Config" || name.rfind("lib", 0) == 0)
      fs::copy(item.path(), dir / name, fs::copy_options::recursive);
  }
  for (const char* sub : {"cfg", "data", "run"}) mkdir((dir / sub).c_str(), 0700);
  const std::string small = (dir / "small.blx").string(), large = (dir / "large.blx").string();
  if (!blxprog::WriteGroupProject(small, 68, 25) || !blxprog::WriteGroupProject(large, 68, 200)) {
    std::fprintf(stderr, "cannot write the projects in %s\n", folder);
    fs::remove_all(dir);
    return 1;
  }
  TimedOpen(dir, small);  // the file cache and the fonts warm for both
  const double smallSeconds = BestOfThree(dir, small);
  const double largeSeconds = BestOfThree(dir, large);
  if (smallSeconds <= 0 || largeSeconds < 0) {
    std::fprintf(stderr, "Brellix did not run its script; its errors are in %s/stderr\n", folder);
    return 1;
  }
  fs::remove_all(dir);
  const double ratio = largeSeconds / smallSeconds;
  std::printf("open of 1,700 groups: %.3f s CPU; of 13,600 groups: %.3f s CPU; ratio %.2f (8 is linear)\n",
              smallSeconds, largeSeconds, ratio);
  const bool ok = ratio <= kMostRatio && largeSeconds < kMostLargeSeconds;
  if (!ok) std::printf("FAILED: the ratio must stay at most %.0f and the large open under %.0f s of CPU\n",
                       kMostRatio, kMostLargeSeconds);
  return ok ? 0 : 1;
}
