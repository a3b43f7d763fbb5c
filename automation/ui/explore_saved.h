// What the save-and-open oracle sees (automation/core/saved_files.h
// names the files and words the finding): a file chooser the walk answered
// with a file of its folder, saved to or opened. Once the chooser has gone
// and the program's work on the file is done (no modal loop left above
// those under the chooser), the program reads the file back with its own
// reader and compares it with the project it holds under that file. The
// chooser is the toolkit's own dialog, in no modal loop of wx's.
//
// A program whose open saves what was open first (one command, two
// choosers) judges each file as its chooser is answered: what a save will
// write is what the program holds then, before the open replaces it.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "automation/core/saved_files.h"

namespace qrv::explore {

// The check of one chosen file, taken as its chooser is answered.
struct FileCheck {
  // Whether the program's work on the file is over (none: once the file is
  // there); a work never done is not judged.
  std::function<bool()> done;
  // The file against what the program holds (or held as the chooser was
  // answered); none: they agree, or nothing is judged.
  std::function<std::optional<SavedDifference>()> difference;
};

class SavedWatch {
 public:
  // The program's own check of a file against the project it holds under
  // it; none: nothing is judged.
  using Difference = std::function<std::optional<SavedDifference>(const std::string& path)>;
  void JudgeWith(Difference difference);
  // Or, taken as the chooser is answered (save: whether it saves).
  using ChosenCheck = std::function<FileCheck(const std::string& path, bool save)>;
  void JudgeChosenWith(ChosenCheck chosen) { m_chosen = std::move(chosen); }

  // The chooser up above modalLoops loops was answered with path.
  void Chosen(const std::string& path, bool save, std::size_t modalLoops);
  // Before a step: the finding once the work is done and the file differs,
  // else "" (also when the file was not written: the program said why).
  std::string Check(std::size_t modalLoops);

 private:
  struct Pending {
    std::string path;
    bool save = false;
    std::size_t loops = 0;
    FileCheck check;
    int waits = 0;  // steps the file or the work was still not there
  };
  ChosenCheck m_chosen;
  std::vector<Pending> m_pending;  // in the order chosen
  static constexpr int kMostWaits = 20;
};

}  // namespace qrv::explore
