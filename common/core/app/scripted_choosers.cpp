/*
 * Keeps the scripted answers in the process state as a first-in, first-out queue; both functions
 * hold its mutex, so one thread may queue answers while another takes them.
 */
#include "common/core/app/scripted_choosers.h"

#include "platform/process_state/process_state.h"

namespace qrv {

void QueueChooserAnswer(const std::string& path) {
  platform::ProcessState& state = platform::TheProcessState();
  std::lock_guard<std::mutex> guard(state.lock);
  state.scriptedChooserAnswers.push_back(path);
}

std::optional<std::string> TakeChooserAnswer() {
  platform::ProcessState& state = platform::TheProcessState();
  std::lock_guard<std::mutex> guard(state.lock);
  if (state.scriptedChooserAnswers.empty()) return std::nullopt;
  std::string path = state.scriptedChooserAnswers.front();
  state.scriptedChooserAnswers.pop_front();
  return path;
}

}  // namespace qrv
