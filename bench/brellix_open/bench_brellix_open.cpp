// File Open of large projects in the real Brellix, and then two clicks in
// its tree: 68 group lists of 25 groups (1,700) and of 200 groups (13,600,
// the Orunel family's most). Its test script takes the process's CPU time
// before the open, once the tree is laid out and painted, and after each
// click (through the display server, handled and painted): one that selects
// a group and one on a group's button that collapses it. The best of three
// runs of each counts. Eight times the groups should cost about eight times
// the CPU to open: the run fails when that ratio is above 10 or the large
// open takes a second of CPU or more. A click's cost must not grow with the
// project: it fails when a click at 13,600 groups costs more than 3 times
// what it costs at 1,700 or in a project of 5 groups. Needs a display.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/run_program.h"
#include "brellix/ui/shell/tests/support/large_project.h"

namespace fs = std::filesystem;

namespace {

constexpr double kMostRatio = 10.0;
constexpr double kMostLargeSeconds = 1.0;
constexpr double kMostClickRatio = 3.0;

// The CPU seconds of one run's steps; -1 when the run failed.
struct Costs {
  double open = -1, select = -1, collapse = -1;
};

double ReadSeconds(const fs::path& file) {
  std::ifstream in(file);
  double seconds = -1;
  in >> seconds;
  return seconds;
}

// One run of Brellix that opens the project (its root named after its
// file) and clicks in its tree.
Costs TimedRun(const fs::path& dir, const std::string& project) {
  const fs::path script = dir / "script";
  const std::string lists = fs::path(project).filename().string() + "/UD Link/Group List/Group List1/";
  {
    std::ofstream out(script);
    out << "cputime " << (dir / "t0").string() << "\nopen " << project << "\nsettle\ncputime " << (dir / "t1").string()
        << "\nclicknode " << lists << "Group3\ncputime " << (dir / "t2").string() << "\nclickbutton " << lists
        << "Group2\ncputime " << (dir / "t3").string() << "\nquit\n";
  }
  std::vector<std::string> env;
  for (const auto& [name, value] : {std::pair<const char*, fs::path>{"QRV_CONFIG_HOME", dir / "cfg"},
                                    {"QRV_DATA_HOME", dir / "data"},
                                    {"QRV_RUNTIME_DIR", dir / "run"},
                                    {"QRV_TEST_SCRIPT", script}})
    env.push_back(std::string(name) + "=" + value.string());
  env.push_back("QRV_NONINTERACTIVE=1");
  if (!bench::RunProgram((dir / "Brellix").string(), env, (dir / "stderr").string())) return {};
  double t[4];
  for (int i = 0; i < 4; ++i) {
    const fs::path file = dir / ("t" + std::to_string(i));
    t[i] = ReadSeconds(file);
    fs::remove(file);
    if (t[i] < 0) return {};
  }
  return {t[1] - t[0], t[2] - t[1], t[3] - t[2]};
}

Costs BestOfThree(const fs::path& dir, const std::string& project) {
  Costs best;
  for (int run = 0; run < 3; ++run) {
    const Costs costs = TimedRun(dir, project);
    if (costs.open < 0) return {};
    const auto least = [](double kept, double now) { return kept < 0 ? now : std::min(kept, now); };
    best = {least(best.open, costs.open), least(best.select, costs.select), least(best.collapse, costs.collapse)};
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
  const std::string tiny = (dir / "tiny.blx").string(), small = (dir / "small.blx").string(),
                    large = (dir / "large.blx").string();
  if (!blxprog::WriteGroupProject(tiny, 1, 5) || !blxprog::WriteGroupProject(small, 68, 25) ||
      !blxprog::WriteGroupProject(large, 68, 200)) {
    std::fprintf(stderr, "cannot write the projects in %s\n", folder);
    fs::remove_all(dir);
    return 1;
  }
  TimedRun(dir, small);  // the file cache and the fonts warm for all
  const Costs tinyCosts = BestOfThree(dir, tiny);
  const Costs smallCosts = BestOfThree(dir, small);
  const Costs largeCosts = BestOfThree(dir, large);
  // A node the script did not find would make a click that costs nothing.
  std::ifstream errors(dir / "stderr");
  const std::string errorText((std::istreambuf_iterator<char>(errors)), std::istreambuf_iterator<char>());
  if (tinyCosts.open <= 0 || smallCosts.open <= 0 || largeCosts.open < 0 ||
      errorText.find("test script:") != std::string::npos) {
    std::fprintf(stderr, "Brellix did not run its script; its errors are in %s/stderr\n", folder);
    return 1;
  }
  fs::remove_all(dir);
  // A click costs a few milliseconds: a millisecond is the least counted,
  // so that the clock's grain does not make a ratio.
  const auto ratio = [](double large, double small) { return large / std::max(small, 0.001); };
  const double openRatio = ratio(largeCosts.open, smallCosts.open);
  std::printf("open of 1,700 groups: %.3f s CPU; of 13,600 groups: %.3f s CPU; ratio %.2f (8 is linear)\n",
              smallCosts.open, largeCosts.open, openRatio);
  bool ok = true;
  if (openRatio > kMostRatio || largeCosts.open >= kMostLargeSeconds) {
    std::printf("FAILED: the open's ratio must stay at most %.0f and the large open under %.0f s of CPU\n",
                kMostRatio, kMostLargeSeconds);
    ok = false;
  }
  // Against the project of 1,700 groups, and against one of 5 groups as the
  // demo's: a cost that grows with the project already shows at 1,700.
  const std::pair<const char*, double Costs::*> clicks[] = {{"selecting", &Costs::select},
                                                            {"collapsing", &Costs::collapse}};
  for (const auto& [name, cost] : clicks) {
    const double overSmall = ratio(largeCosts.*cost, smallCosts.*cost);
    const double overTiny = ratio(largeCosts.*cost, tinyCosts.*cost);
    std::printf("click %s a group: %.3f s CPU at 5 groups, %.3f s at 1,700, %.3f s at 13,600; ratios %.2f, %.2f\n",
                name, tinyCosts.*cost, smallCosts.*cost, largeCosts.*cost, overTiny, overSmall);
    if (overSmall > kMostClickRatio || overTiny > kMostClickRatio) {
      std::printf("FAILED: a click %s a group at 13,600 groups must cost at most %.0f times what it costs at 5 "
                  "and at 1,700\n", name, kMostClickRatio);
      ok = false;
    }
  }
  return ok ? 0 : 1;
}
