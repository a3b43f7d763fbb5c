/*
 * Turns the words of the answer and choose commands into entries appended to the recording
 * notifier and dialogs. QueueChoice() splits lists with Items() and checks each number with
 * NumberIn(), which throws on bad text. An entry is appended only once all its parts have passed,
 * so a refused command leaves the queues as they were.
 */
#include "brellix/cli/job_verbs.h"

#include <array>
#include <stdexcept>
#include <vector>

#include "brellix/core/recording_services.h"

namespace blx {

namespace {

int NumberIn(const std::string& text, int lowest, int highest, const char* what) {
  std::size_t used = 0;
  int value = 0;
  try {
    // Base 0 accepts hex and octal as well as decimal: "0x4041" gives 16449 and "010" gives 8. The
    // count in used exposes trailing text: "12a" stops at 2 of 3 characters and is refused.
    value = std::stoi(text, &used, 0);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || value < lowest || value > highest)
    throw std::runtime_error(std::string(what) + " \"" + text + "\" is not " + std::to_string(lowest) + "-" +
                             std::to_string(highest));
  return value;
}

std::vector<std::string> Items(const std::string& list) {
  std::vector<std::string> out;
  std::size_t start = 0;
  // The <= keeps an empty last item: "1," gives "1" and "", and the empty one is then refused by
  // the callers' checks instead of being dropped.
  while (start <= list.size()) {
    const std::size_t comma = list.find(',', start);
    out.push_back(list.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  return out;
}

}  // namespace

void QueueAnswer(RecordingNotifier& notifier, const std::string& answer) {
  using A = Notifier::Answer;
  if (answer == "ok") notifier.answers.push_back(A::kOk);
  else if (answer == "cancel") notifier.answers.push_back(A::kCancel);
  else if (answer == "yes") notifier.answers.push_back(A::kYes);
  else if (answer == "no") notifier.answers.push_back(A::kNo);
  else throw std::runtime_error("answer is ok, cancel, yes or no, not \"" + answer + "\"");
}

// The kinds here must match those QueueChoice() handles; for a one-word kind it ignores second.
int ChoiceWordCount(const std::string& kind) {
  if (kind == "kesto" || kind == "kesto-set") return 1;
  if (kind == "rack-slot" || kind == "rack-slots") return 2;
  return -1;
}

void QueueChoice(RecordingDialogs& dialogs, const std::string& kind, const std::string& first,
                 const std::string& second) {
  if (kind == "kesto") {
    dialogs.kestoModules.push_back(NumberIn(first, 0, 8, "position"));
  } else if (kind == "kesto-set") {
    std::array<int, 8> selected{};
    std::array<std::uint16_t, 8> types{};
    for (const std::string& item : Items(first)) {
      const std::size_t colon = item.find(':');
      if (colon == std::string::npos) throw std::runtime_error("kesto-set items are POSITION:TYPE");
      const int pos = NumberIn(item.substr(0, colon), 1, 8, "position");
      // Positions count from 1 and the arrays from 0: "1:0x4041" sets selected[0] to 1 and
      // types[0] to 0x4041. A position given twice keeps the last type.
      selected[static_cast<std::size_t>(pos - 1)] = 1;
      types[static_cast<std::size_t>(pos - 1)] =
          static_cast<std::uint16_t>(NumberIn(item.substr(colon + 1), 0, 0xFFFF, "type"));
    }
    dialogs.kestoSelections.emplace_back(selected, types);
  } else if (kind == "rack-slot") {
    dialogs.rackSlots.emplace_back(NumberIn(first, 1, 8, "rack"), NumberIn(second, 1, 32, "slot"));
  } else if (kind == "rack-slots") {
    std::array<int, 32> selected{};
    for (const std::string& item : Items(second)) selected[static_cast<std::size_t>(NumberIn(item, 1, 32, "slot") - 1)] = 1;
    dialogs.rackSlotSelections.emplace_back(NumberIn(first, 1, 8, "rack"), selected);
  } else {
    throw std::runtime_error("unknown choice " + kind);
  }
}

}  // namespace blx
