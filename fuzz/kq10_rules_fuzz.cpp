// KQ-10's rule-engine blocks as a device sends them: the first byte picks
// the block (IF-THEN rules 0x23, counters 0x24, timers 0x25, clock
// schedules 0x26), the rest is its payload, cut short or zero-padded as the
// receive buffer leaves it. Every block decodes within its bytes, gives its
// list texts and grid cells, and encodes again: what the tool keeps comes
// back unchanged, and a second pass changes nothing.
#include <algorithm>
#include <span>
#include <vector>

#include "comm/wire/byte_order.h"
#include "fuzz/support/check.h"
#include "modules/kq10/core/counter_page.h"
#include "modules/kq10/core/if_then_rule.h"
#include "modules/kq10/core/rtc_page.h"
#include "modules/kq10/core/rtc_schedule.h"
#include "modules/kq10/core/timer_page.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using comm::wire::GetBE16;

Bytes Padded(std::span<const std::uint8_t> raw, std::size_t size) {
  Bytes b(size, 0);
  std::copy_n(raw.begin(), std::min(raw.size(), size), b.begin());
  return b;
}

void IfThenRules(std::span<const std::uint8_t> raw) {
  // Too short a slot decodes as nothing at all.
  if (raw.size() < kq10::IfThenRule::kBytes) FUZZ_CHECK(kq10::IfThenRule::Decode(raw) == kq10::IfThenRule{});
  const Bytes block = Padded(raw, kq10::kIfThenBlockBytes);
  for (std::size_t slot = 0; slot < kq10::kRuleSlots; ++slot) {
    const auto bytes = std::span(block).subspan(kq10::RuleSlotOffset(slot), kq10::IfThenRule::kBytes);
    const kq10::IfThenRule rule = kq10::IfThenRule::Decode(bytes);
    Bytes out(kq10::IfThenRule::kBytes);
    rule.Encode(out);
    FUZZ_CHECK(std::equal(out.begin(), out.end(), bytes.begin()));
    const kq10::RuleTexts texts = kq10::RuleListTexts(rule);
    FUZZ_CHECK(texts.Listed() == (!texts.ifText.empty() && !texts.thenText.empty()));
    // Through the editor once, the rule is one the editor can hold, and it
    // goes through again unchanged.
    const kq10::IfThenRule edited = kq10::RuleFromEditor(kq10::EditorFromRule(rule));
    FUZZ_CHECK(kq10::RuleFromEditor(kq10::EditorFromRule(edited)) == edited);
    const kq10::RuleTexts editedTexts = kq10::RuleListTexts(edited);
    FUZZ_CHECK(editedTexts.ifText.find('?') == std::string::npos);
    FUZZ_CHECK(editedTexts.thenText.find('?') == std::string::npos);
  }
}

template <class Grid>
Bytes GridPass(Grid& grid, const Bytes& block) {
  grid.Load(block);
  Bytes out(block.size(), 0);
  grid.Store(out);
  return out;
}

void Counters(std::span<const std::uint8_t> raw) {
  const Bytes block = Padded(raw, kq10::kCounterBlockBytes);
  kq10::MyCug4 grid;
  const Bytes out = GridPass(grid, block);
  for (int n = 0; n < 16; ++n) {
    const std::size_t at = 4 + 4 * n;
    FUZZ_CHECK(GetBE16(&out[at]) == (GetBE16(&block[at]) & 0xCFFF));  // bits 12-13 dropped
    FUZZ_CHECK(GetBE16(&out[at + 2]) == GetBE16(&block[at + 2]));
  }
  FUZZ_CHECK(GridPass(grid, out) == out);
}

void Timers(std::span<const std::uint8_t> raw) {
  const Bytes block = Padded(raw, kq10::kTimerRuleBlockBytes);
  kq10::MyCug5 grid;
  const Bytes out = GridPass(grid, block);
  for (int n = 0; n < 16; ++n) {
    const std::size_t at = 4 + 4 * n;
    std::uint16_t kept = GetBE16(&block[at]) & 0xF200;
    if ((kept & 0x6000) == 0x6000) kept &= 0x9200;  // tick base 3 names none
    FUZZ_CHECK(GetBE16(&out[at]) == kept);
    FUZZ_CHECK(GetBE16(&out[at + 2]) == GetBE16(&block[at + 2]));
  }
  FUZZ_CHECK(GridPass(grid, out) == out);
}

void Schedules(std::span<const std::uint8_t> raw) {
  const Bytes block = Padded(raw, kq10::kRtcBlockBytes);
  kq10::MyCug6 grid;
  const Bytes out = GridPass(grid, block);
  for (std::size_t row = 0; row < kq10::kRtcSchedules; ++row) {
    const auto in = kq10::RtcSchedule::Decode(std::span(block).subspan(kq10::RtcScheduleOffset(row)));
    const auto back = kq10::RtcSchedule::Decode(std::span(out).subspan(kq10::RtcScheduleOffset(row)));
    std::uint16_t flags = in.flags & 0xB800;
    if (in.UnitBits() < 3) flags |= in.flags & 0x0300;
    FUZZ_CHECK(back.flags == flags);
    FUZZ_CHECK(back.autoResetTime == in.autoResetTime && back.year == in.year &&
               back.month == in.month && back.day == in.day && back.hour == in.hour &&
               back.minute == in.minute && back.second == in.second);
    FUZZ_CHECK(back.weekday == (in.weekday >= 1 && in.weekday <= 7 ? in.weekday : 0));
    FUZZ_CHECK(GetBE16(&out[kq10::RtcScheduleOffset(row) + 18]) == 0);
  }
  FUZZ_CHECK(GridPass(grid, out) == out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::span<const std::uint8_t> raw(data + 1, size - 1);
  switch (data[0] & 3) {
    case 0: IfThenRules(raw); break;
    case 1: Counters(raw); break;
    case 2: Timers(raw); break;
    default: Schedules(raw); break;
  }
  return 0;
}
