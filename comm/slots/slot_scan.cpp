/*
 * Keeps as many exchanges running as the links allow, begins targets in list order and files each
 * answer under its target's index, until all have ended or stop() breaks the loop.
 */
#include "comm/slots/slot_scan.h"

#include <algorithm>

#include "comm/slots/slot_words.h"

namespace comm::slots {

std::vector<SlotAnswer> ScanSlots(const std::vector<SlotTarget>& targets, SlotLinks& links,
                                  const std::function<void(const SlotScanProgress&)>& between,
                                  const std::function<bool()>& stop) {
  std::vector<SlotAnswer> answers(targets.size());
  std::vector<bool> waiting(targets.size(), false);
  // With a capacity of 0 nothing would ever begin and the loop would not end.
  const std::size_t capacity = std::max<std::size_t>(links.Capacity(), 1);
  std::size_t next = 0;
  std::size_t running = 0;
  std::size_t ended = 0;
  while (ended < targets.size()) {
    for (; running < capacity && next < targets.size(); ++next, ++running) {
      const SlotTarget& target = targets[next];
      waiting[next] = true;
      links.Begin(next, target, SlotReadData(SlotWordRegister(target.type)));
    }
    for (auto& [index, answer] : links.Wait(kSlotScanTurnMs)) {
      // An index out of range or not under way is dropped, so a repeated answer cannot lower
      // running or raise ended twice.
      if (index >= answers.size() || !waiting[index]) continue;
      waiting[index] = false;
      answers[index] = std::move(answer);
      --running;
      ++ended;
    }
    if (between) between({ended, targets.size()});
    if (stop && stop()) break;
  }
  return answers;
}

}  // namespace comm::slots
