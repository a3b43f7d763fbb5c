// What the save-and-open oracle sees (automation/core/saved_files.h
// names the files and words the finding): a file chooser the walk answered
// with a file of its folder, saved to or opened. Once the chooser has gone
// and the program's work on the file is done (no modal loop left above
// those under the chooser), the program reads the file back with its own
// reader and compares it with the project it holds under that file. The
// chooser is the toolkit's own dialog, in no modal loop of wx's.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "automation/core/saved_files.h"

namespace qrv::explore {

class SavedWatch {
 public:
  // The program's own check of a file against the project it holds under
  // it; none: nothing is judged.
  using Difference = std::function<std::optional<SavedDifference>(const std::string& path)>;
  void JudgeWith(Difference difference) { m_difference = std::move(difference); }

  // The chooser up above modalLoops loops was answered with path.
  void Chosen(const std::string& path, bool save, std::size_t modalLoops);
  // Before a step: the finding once the work is done and the file differs,
  // else "" (also when the file was not written: the program said why).
  std::string Check(std::size_t modalLoops);

 private:
  Difference m_difference;
  std::string m_path;
  bool m_save = false;
  std::size_t m_loops = 0;
  bool m_armed = false;
  int m_waits = 0;  // steps the file was still not there
  static constexpr int kMostWaits = 20;
};

}  // namespace qrv::explore
