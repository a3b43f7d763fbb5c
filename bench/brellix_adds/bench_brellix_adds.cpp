// Add Group and the paste of a copied group in a group list of 100 and of
// 700 groups. For each size a project is saved with its list 20 groups
// short; a run opens it and adds 20 groups, or pastes the list's first group
// 20 times, and the CPU time of one add or paste is the mean of the 20. The
// sizes take turns for 15 runs, and the best of each counts. An add or a
// paste goes through the list once, so seven times the groups should cost
// about seven times as much: the run fails when either ratio of 700 to 100
// groups is above 14, twice that, to allow for a loaded machine (a look at
// every group for every number or name tried grows with the square, 49).
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"

namespace fs = std::filesystem;

namespace {

using namespace blx;

constexpr int kTimed = 20;
constexpr int kRuns = 15;
constexpr double kMostRatio = 14.0;

double CpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

struct Project {
  RecordingShell shell;
  RecordingClipboard clipboard;
  CBrellixDoc doc{Services()};

  DocServices Services() {
    DocServices s;
    s.shell = &shell;
    s.clipboard = &clipboard;
    return s;
  }
  int Groups() { return doc.Parts().records.Groups(0).Count(); }
};

// A project of one Orunel group list of groups groups, saved at path.
bool SaveList(const std::string& path, int groups) {
  Project p;
  p.doc.OnNewDocument();
  p.doc.Parts().records.comm[kPLCSeries] = kOrunel;
  p.doc.RebuildWorkspaceTree();
  if (!p.doc.Parts().edits.AddGroupList()) return false;
  for (int g = 0; g < groups; ++g) {
    if (!p.doc.Parts().edits.AddGroup(0)) return false;
  }
  return p.doc.OnSaveDocument(path);
}

using Step = std::function<bool(Project&)>;

// The CPU seconds of one step, the mean of kTimed on the project at path;
// negative when a step failed.
double StepCost(const std::string& path, int groupsAfter, const Step& prepare, const Step& step) {
  Project p;
  if (!p.doc.OnOpenDocument(path) || !prepare(p)) return -1;
  const double start = CpuSeconds();
  for (int i = 0; i < kTimed; ++i) {
    if (!step(p)) return -1;
  }
  const double seconds = (CpuSeconds() - start) / kTimed;
  return p.Groups() == groupsAfter ? seconds : -1;
}

// The best costs of a list size over the runs so far.
struct Size {
  int groups;
  std::string path;
  double add = 1e9, paste = 1e9;
};

// One run of each step at the size; false when a step failed.
bool Run(Size& size) {
  const Step nothing = [](Project&) { return true; };
  const Step add = [](Project& p) { return p.doc.Parts().edits.AddGroup(0); };
  const Step copyFirst = [](Project& p) { return p.doc.Parts().clipboard.CopyToClipboard(kPasteGroup, 0, -1, {0}); };
  const Step paste = [](Project& p) {
    return p.doc.Parts().clipboard.PasteItems(ClipboardFormatName(kPasteGroup), 0, -1, kPasteGroup);
  };
  const double added = StepCost(size.path, size.groups, nothing, add);
  const double pasted = StepCost(size.path, size.groups, copyFirst, paste);
  size.add = std::min(size.add, added);
  size.paste = std::min(size.paste, pasted);
  return added >= 0 && pasted >= 0;
}

}  // namespace

int main() {
  std::string pattern = (fs::temp_directory_path() / "bench_brellix_adds.XXXXXX").string();
  if (!mkdtemp(pattern.data())) return 2;
  const fs::path folder = pattern;
  Size sizes[] = {{100, (folder / "list100.blx").string()}, {700, (folder / "list700.blx").string()}};
  bool ok = true;
  for (const Size& size : sizes) ok = ok && SaveList(size.path, size.groups - kTimed);
  // The sizes take turns, so a machine that slows for a while slows both.
  for (int run = 0; ok && run < kRuns; ++run) {
    for (Size& size : sizes) ok = ok && Run(size);
  }
  fs::remove_all(folder);
  if (!ok) {
    std::printf("an add or a paste failed\n");
    return 1;
  }
  std::printf("groups   add (us)   paste (us)\n");
  for (const Size& size : sizes) std::printf("%6d %10.1f %12.1f\n", size.groups, size.add * 1e6, size.paste * 1e6);
  const double addRatio = sizes[1].add / sizes[0].add;
  const double pasteRatio = sizes[1].paste / sizes[0].paste;
  std::printf("ratio 700/100: add %.2f, paste %.2f (at most %.0f)\n", addRatio, pasteRatio, kMostRatio);
  return addRatio <= kMostRatio && pasteRatio <= kMostRatio ? 0 : 1;
}
