/*
 * Draws a user's next step from weighted offers, adds a text where the action types one, and
 * formats the report of a failure. Walk::Choose starts a new Random from the seed and the step
 * number at each call, so nothing carries over from one step to the next. The order of the draws
 * is part of the result: a draw added, dropped or moved changes what a given seed and step choose,
 * and reports printed before no longer repeat.
 */
#include "automation/core/explore_walk.h"

#include <algorithm>
#include <sstream>

namespace qrv::explore {

std::uint64_t Random::Next() {
  // The state only moves on by an odd constant, which takes it through all 64-bit values before
  // one returns; the lines below mix a copy of it. The unsigned overflow is intended.
  std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

namespace {

struct ActionInfo {
  Action action;
  const char* name;
  int weight;  // how often a restless user does it, against the others
};

// Typing and clicking in the window in front most; closing the main window
// (a program start each time) or stopping the devices now and then.
constexpr ActionInfo kActions[] = {
    {Action::Menu, "menu", 10},          {Action::Tool, "tool", 8},
    {Action::TreeNode, "tree", 8},       {Action::Page, "page", 8},
    {Action::Edit, "edit", 14},          {Action::GridCell, "cell", 16},
    {Action::Retype, "retype", 12},      {Action::Choice, "choice", 8},
    {Action::Check, "check", 6},         {Action::Button, "button", 8},
    {Action::ListRow, "row", 6},         {Action::Ok, "ok", 4},
    {Action::Cancel, "cancel", 4},       {Action::Apply, "apply", 4},
    {Action::Escape, "escape", 4},       {Action::Return, "return", 4},
    {Action::CloseWindow, "close", 3},   {Action::CloseMain, "close-main", 1},
    {Action::SimulatorStop, "sim-stop", 2}, {Action::SimulatorStart, "sim-start", 6},
    {Action::Extra, "extra", 12},        {Action::ContextMenu, "context-menu", 6},
    {Action::PopupItem, "popup-item", 10}, {Action::Spin, "spin", 8},
    {Action::Slide, "slide", 6},         {Action::Date, "date", 8},
    {Action::Time, "time", 8},          {Action::OutsideDestroy, kOutsideDestroyName, 1},
};

// An action without a row in kActions would pass for the first row, "menu" with weight 10, so a
// new Action needs a row there.
const ActionInfo& Info(Action action) {
  for (const ActionInfo& info : kActions)
    if (info.action == action) return info;
  return kActions[0];
}

}  // namespace

const char* ActionName(Action action) { return Info(action).name; }

int UsualWeight(Action action) { return Info(action).weight; }

std::vector<Offer> ToolkitDialogOffers(bool fileChooser) {
  const int cancel = UsualWeight(Action::Cancel);
  // Cancel's usual weight is 4, so OK gets 12 of 16 in a file chooser and 4 of 8 in a box.
  return {{Action::Ok, 1, fileChooser ? 3 * cancel : cancel}, {Action::Cancel, 1, cancel}};
}

bool TypesText(Action action) {
  switch (action) {
    case Action::Edit:
    case Action::GridCell:
    case Action::Retype:
    case Action::Spin:
    case Action::Date:
    case Action::Time:
      return true;
    default:
      return false;
  }
}

std::string TypedText(Random& random) {
  // Boundaries of the usual field widths, texts a number field refuses,
  // names, and texts no field expects.
  static const char* const kFixed[] = {
      "", "0", "-1", "1", "255", "256", "65535", "65536", "2147483647", "-2147483648", "4294967296",
      "99999999999999999999", "1.5", "-0", "1e9", "0x1F", "abc", " ", "  7 ", "FFFF", "G1",
      "00:00", "23:59", "24:00", "12:61", "2026/02/30", "1999/12/31", "31.12.9999", "255.255.255.255",
      "256.1.1.1", "1.2.3", "%s%n%d", "\xC3\x84\xC3\x96\xE2\x82\xAC", "a\tb", "-", "+", ".", "'\"\\"};
  constexpr std::size_t kFixedCount = sizeof(kFixed) / sizeof(kFixed[0]);
  // Two of the four cases take a fixed text, one makes a number, and the last is halved again
  // between names and arbitrary printable characters.
  switch (random.Below(4)) {
    case 0:
    case 1:
      return kFixed[random.Below(kFixedCount)];
    case 2: {  // a number of random length
      std::string digits = random.Chance(20) ? "-" : "";
      const std::size_t length = 1 + random.Below(12);
      for (std::size_t i = 0; i < length; ++i) digits += static_cast<char>('0' + random.Below(10));
      return digits;
    }
    default: {
      // Half of them a name as a user gives one: words of letters and digits.
      if (random.Chance(50)) {
        static const char kCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
        std::string name;
        // The number of words and each word's length are drawn once, at the loop's start; drawn in
        // the condition, the limit would change at every turn.
        for (std::size_t word = 0, words = 1 + random.Below(3); word < words; ++word) {
          if (word > 0) name += ' ';
          for (std::size_t i = 0, length = 1 + random.Below(8); i < length; ++i)
            name += kCharacters[random.Below(sizeof(kCharacters) - 1)];
        }
        return name;
      }
      // Else printable characters, now and then longer than any field.
      const std::size_t length = random.Chance(15) ? 200 + random.Below(200) : 1 + random.Below(16);
      std::string text;
      // The blank plus 0 to 94 covers printable ASCII up to the tilde.
      for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(' ' + random.Below(95));
      return text;
    }
  }
}

std::string TextOverShown(const std::string& shown, int variant) {
  // Digits, letters and the signs a name takes.
  static const char kCharacters[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz-_";
  constexpr std::size_t kCount = sizeof(kCharacters) - 1;
  // The quotient picks the character and the remainder the kind of change, so each character can
  // meet each change. Variant 41 over "Pump" gives pick 10, an 'A', and change 1, the last
  // character replaced: "PumA".
  const std::size_t pick = static_cast<std::size_t>(variant / 4) % kCount;
  const char added = kCharacters[pick];
  if (shown.empty()) return std::string(1, added);
  // A text beyond printable ASCII is only added to: a character of
  // several bytes is never cut.
  for (unsigned char c : shown)
    if (c < 0x20 || c > 0x7E) return shown + added;
  std::string text = shown;
  switch (variant % 4) {
    case 0: return text + added;
    // Where the last character already is the added one, the next in the list takes its place, or
    // the text would stay as it was.
    case 1: text.back() = text.back() == added ? kCharacters[(pick + 1) % kCount] : added; return text;
    // A text of one character becomes the added one and is not emptied.
    case 2: text.pop_back(); return text.empty() ? std::string(1, added) : text;
    default: return text.insert(text.size() / 2, 1, added);
  }
}

// Multiplying the seed keeps seed 1 at step 5 apart from seed 5 at step 1, which a plain sum would
// start alike.
Step Walk::Choose(int step, const std::vector<Offer>& offers) const {
  // Each step's numbers from the seed and the step alone.
  Random random(m_seed * 0x9E3779B97F4A7C15ull + static_cast<std::uint64_t>(step) + 1);
  random.Next();
  auto weight = [](const Offer& offer) { return offer.weight > 0 ? offer.weight : Info(offer.action).weight; };
  int total = 0;
  // This loop and the one below must pass over the same offers: with a total that is too large,
  // pick could run past the last offer and leave the default Escape.
  for (const Offer& offer : offers)
    if (offer.count > 0) total += weight(offer);
  Step chosen;
  if (total > 0) {
    // Each offer takes its weight off pick, and the one that brings it below 0 is chosen. With
    // edit at 14 and ok at 4 the total is 18: a pick of 15 leaves 1 after edit and -3 after ok, so
    // ok is taken, while 0 to 13 choose edit.
    int pick = static_cast<int>(random.Below(static_cast<std::size_t>(total)));
    for (const Offer& offer : offers) {
      if (offer.count <= 0) continue;
      pick -= weight(offer);
      if (pick < 0) {
        chosen.action = offer.action;
        chosen.target = static_cast<int>(random.Below(static_cast<std::size_t>(offer.count)));
        break;
      }
    }
  }
  chosen.variant = static_cast<int>(random.Below(1000));
  // The text is drawn last because it takes a varying number of draws; target and variant do not
  // depend on it.
  if (TypesText(chosen.action)) chosen.text = TypedText(random);
  return chosen;
}

void StepRing::Add(int step, const std::string& what) {
  m_lines.push_back(std::to_string(step) + ": " + what);
  // The oldest line goes once an eleventh has been added.
  if (m_lines.size() > kSize) m_lines.pop_front();
}

std::string Report(std::uint64_t seed, int first, int step, const std::string& symptom,
                   const std::deque<std::string>& lastSteps) {
  std::ostringstream out;
  out << "explore: seed " << seed << ", step " << step << ": " << symptom << "\n";
  out << "explore: the last steps:\n";
  for (const std::string& line : lastSteps) out << "  " << line << "\n";
  // The steps value is one past the last step's number, not a length counted from first: first 40
  // and step 57 print 58. With step -1 the maximum falls back to first, so 40 prints 41 and the
  // repeated run still covers its first step.
  out << "explore: repeat with QRV_EXPLORE_SEED=" << seed << " QRV_EXPLORE_FIRST=" << first
      << " QRV_EXPLORE_STEPS=" << std::max(step, first) + 1 << "\n";
  return out.str();
}

}  // namespace qrv::explore
