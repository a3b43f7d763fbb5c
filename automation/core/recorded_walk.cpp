/*
 * Turns a recorded walk into tab-separated text and back, and strips step lines of what differs
 * between runs so that two can be compared. Reading goes line by line, the seed first and then
 * runs and steps; a step line is split at its tabs before the escapes are undone, and the first
 * problem discards the whole walk. The reader enforces consecutive step numbers, which the lookup
 * by number relies on. A whole walk is written with the same line makers that serve single
 * appended lines, so both give the same text.
 */
#include "automation/core/recorded_walk.h"

#include <charconv>
#include <cstdio>
#include <filesystem>
#include <map>

namespace qrv::explore {
namespace {

// Each prefix ends in its blank, and sizeof less one drops the terminator, so a number is read
// from offset 5 after "walk " and "step " and from offset 4 after "run ".
constexpr char kWalk[] = "walk ";
constexpr char kRun[] = "run ";
constexpr char kStep[] = "step ";

// Leaves no raw tab or line end in a value, since those part fields and lines. The backslash is
// doubled too, or a typed backslash and t would read back as a tab.
std::string Escaped(const std::string& text) {
  std::string out;
  for (const char c : text) {
    // Unsigned, so that bytes from 0x80 up, such as those of UTF-8 letters, are copied and not
    // taken for control bytes.
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default:
        if (byte < 0x20 || byte == 0x7f) {
          // Backslash, x, two digits and the terminator make five.
          char hex[5];
          std::snprintf(hex, sizeof hex, "\\x%02X", byte);
          out += hex;
        } else {
          out += c;
        }
    }
  }
  return out;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// The field's text with its escapes undone; false on an escape we never write.
bool Unescaped(const std::string& field, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < field.size(); ++i) {
    if (field[i] != '\\') {
      out += field[i];
      continue;
    }
    if (++i == field.size()) return false;
    switch (field[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      case 'x': {
        // i stands on the x, and both digits after it must lie inside the field. For \x1F they
        // give 1 * 16 + 15 = 31.
        if (i + 2 >= field.size()) return false;
        const int high = HexDigit(field[i + 1]), low = HexDigit(field[i + 2]);
        if (high < 0 || low < 0) return false;
        out += static_cast<char>(high * 16 + low);
        i += 2;
        break;
      }
      default: return false;
    }
  }
  return true;
}

// A whole decimal number without sign or blanks, within the type's range.
template <typename Number>
bool ReadNumber(const std::string& text, Number& value) {
  // from_chars would take a minus for a signed type, so anything but digits is turned away first.
  // A number too large for the type then comes back as an error.
  if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

// Gives at least one field, even for an empty line, so ReadStep can use the first unchecked. Two
// tabs in a row give an empty field, which ReadStep refuses for want of an equals sign.
std::vector<std::string> SplitTabs(const std::string& line) {
  std::vector<std::string> fields;
  std::size_t from = 0;
  for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
    fields.push_back(line.substr(from, tab - from));
  fields.push_back(line.substr(from));
  return fields;
}

// One "step" line; "" when read, else what is wrong with it.
std::string ReadStep(const std::string& line, RecordedStep& step) {
  const std::vector<std::string> fields = SplitTabs(line);
  // The caller has already matched the prefix, which holds no tab, so the cut stays within the
  // first field.
  if (!ReadNumber(fields[0].substr(sizeof kStep - 1), step.number)) return "no step number";
  std::map<std::string, std::string> values;
  for (std::size_t i = 1; i < fields.size(); ++i) {
    // The first equals sign ends the key, so a value may hold more of them unescaped.
    const std::size_t equals = fields[i].find('=');
    if (equals == std::string::npos) return "a field without '='";
    const std::string key = fields[i].substr(0, equals);
    std::string value;
    if (!Unescaped(fields[i].substr(equals + 1), value)) return "a bad escape in " + key;
    if (!values.emplace(key, value).second) return key + " given twice";
  }
  // The map yields its keys in alphabetical order: of several bad values, the one reported is the
  // first by key, not the first on the line.
  for (const auto& [key, value] : values) {
    if (key == "window") step.window = value;
    else if (key == "control") step.control = value;
    else if (key == "text") step.text = value;
    else if (key == "how") step.how = value;
    else if (key == "line") step.line = value;
    else if (key == "variant") {
      if (!ReadNumber(value, step.variant)) return "variant is no number";
    } else if (key == "item") {
      if (!ReadNumber(value, step.item)) return "item is no number";
    } else if (key == "action") {
      const std::optional<Action> action = ActionNamed(value);
      if (!action) return "no action named '" + value + "'";
      step.action = *action;
    } else {
      return "an unknown field '" + key + "'";
    }
  }
  if (step.window.empty()) return "no window";
  // A step starts out with a default action, so only the map can tell whether the line gave one.
  if (!values.count("action")) return "no action";
  return "";
}

}  // namespace

const RecordedStep* RecordedWalk::Find(int number) const {
  if (steps.empty() || number < steps.front().number || number > steps.back().number) return nullptr;
  // Numbers run without gaps, so the distance from the first step is the index: in a walk of steps
  // 40 to 45, step 42 is at index 2.
  return &steps[static_cast<std::size_t>(number - steps.front().number)];
}

RecordedWalk RecordedWalk::Slice(int first, int last) const {
  RecordedWalk slice;
  slice.seed = seed;
  for (const RecordedStep& step : steps)
    if (step.number >= first && step.number <= last) slice.steps.push_back(step);
  if (slice.steps.empty()) return slice;
  // The slice's first step always opens a run, and later runs are kept only if they begin inside.
  // With runs at 1, 10 and 20, steps 12 to 25 get the runs 12 and 20.
  slice.runs.push_back(slice.steps.front().number);
  for (const int run : runs)
    if (run > slice.runs.front() && run <= slice.steps.back().number) slice.runs.push_back(run);
  return slice;
}

RecordedRead ReadRecordedWalk(const std::string& text) {
  RecordedWalk walk;
  bool headed = false;
  int lineNumber = 0;
  auto refused = [&lineNumber](const std::string& why) {
    return RecordedRead{std::nullopt, "line " + std::to_string(lineNumber) + ": " + why};
  };
  std::size_t from = 0;
  while (from < text.size()) {
    std::size_t end = text.find('\n', from);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(from, end - from);
    // For a last line without a line end this is one past the size, which ends the loop.
    from = end + 1;
    // Blank and comment lines are counted too, so an error names the line as an editor shows it.
    ++lineNumber;
    if (line.empty() || line[0] == '#') continue;
    if (!headed) {
      if (line.rfind(kWalk, 0) != 0 || !ReadNumber(line.substr(sizeof kWalk - 1), walk.seed))
        return refused("a walk begins with 'walk <seed>'");
      headed = true;
      continue;
    }
    // -1 stands for no step yet; it can't be mistaken for a number, as ReadNumber takes no sign.
    const int next = walk.steps.empty() ? -1 : walk.steps.back().number + 1;
    if (line.rfind(kRun, 0) == 0) {
      int first = 0;
      if (!ReadNumber(line.substr(sizeof kRun - 1), first)) return refused("no step number after 'run'");
      if (next >= 0 && first != next) return refused("a run begins at step " + std::to_string(next) + ", not " + line.substr(4));
      // A run line before any step, or one right after another, has no steps.
      if (!walk.runs.empty() && (next < 0 || walk.runs.back() == first)) return refused("a run without steps");
      walk.runs.push_back(first);
      continue;
    }
    if (line.rfind(kStep, 0) != 0) return refused("neither 'run' nor 'step'");
    if (walk.runs.empty()) return refused("a step before the first 'run'");
    RecordedStep step;
    if (const std::string problem = ReadStep(line, step); !problem.empty()) return refused(problem);
    // The first step takes its number from the run line before it, so a walk may start at 40 if
    // its first run does.
    const int expected = next >= 0 ? next : walk.runs.back();
    if (step.number != expected) return refused("step " + std::to_string(expected) + " expected");
    walk.steps.push_back(std::move(step));
  }
  auto refusedAtEnd = [](const std::string& why) { return RecordedRead{std::nullopt, "at its end: " + why}; };
  if (!headed) return refusedAtEnd("no 'walk <seed>' line");
  if (walk.steps.empty()) return refusedAtEnd("no steps");
  // A run line is checked against the steps before it; one that no step followed shows only here,
  // as its number lies past the last step.
  if (walk.runs.back() > walk.steps.back().number) return refusedAtEnd("a run without steps");
  return {std::move(walk), ""};
}

std::string RecordedWalkHeader(std::uint64_t seed) { return kWalk + std::to_string(seed) + "\n"; }

std::string RecordedRunLine(int first) { return kRun + std::to_string(first) + "\n"; }

// Fields still at their default are left out, and reading restores the same default. A negative
// item must be left out, since the reader takes no minus.
std::string RecordedStepLine(const RecordedStep& step) {
  std::string line = kStep + std::to_string(step.number) + "\twindow=" + Escaped(step.window);
  if (!step.control.empty()) line += "\tcontrol=" + Escaped(step.control);
  line += std::string("\taction=") + ActionName(step.action) + "\tvariant=" + std::to_string(step.variant);
  if (!step.text.empty()) line += "\ttext=" + Escaped(step.text);
  if (step.item >= 0) line += "\titem=" + std::to_string(step.item);
  if (!step.how.empty()) line += "\thow=" + Escaped(step.how);
  if (!step.line.empty()) line += "\tline=" + Escaped(step.line);
  return line + "\n";
}

std::string RecordedWalkText(const RecordedWalk& walk) {
  std::string text = RecordedWalkHeader(walk.seed);
  std::size_t run = 0;
  for (const RecordedStep& step : walk.steps) {
    // Runs and steps are walked side by side, so with runs at 1 and 4 the line "run 4" lands just
    // before step 4. A run past the last step is not written.
    for (; run < walk.runs.size() && walk.runs[run] <= step.number; ++run) text += RecordedRunLine(walk.runs[run]);
    text += RecordedStepLine(step);
  }
  return text;
}

std::optional<Action> ActionNamed(const std::string& name) {
  // Tries the values from 0 up to OutsideDestroy; an action placed after that one in the enum
  // would not be found here.
  for (int a = 0; a <= static_cast<int>(Action::OutsideDestroy); ++a)
    if (name == ActionName(static_cast<Action>(a))) return static_cast<Action>(a);
  return std::nullopt;
}

namespace {

// The line without the numbers of controls and commands (" #<digits>",
// ": menu <digits>", ": tool <digits>", each maybe negative).
std::string WithoutControlNumbers(const std::string& line) {
  // The mark stays and only its number goes: "OK #-31990 x" becomes "OK # x", which still differs
  // from a line with no number at all.
  std::string out;
  for (std::size_t i = 0; i < line.size(); ++i) {
    bool numbered = false;
    for (const char* mark : {" #", ": menu ", ": tool "}) {
      const std::size_t length = std::char_traits<char>::length(mark);
      if (line.compare(i, length, mark) != 0) continue;
      std::size_t j = i + length;
      if (j < line.size() && line[j] == '-') ++j;
      const std::size_t digits = j;
      while (j < line.size() && line[j] >= '0' && line[j] <= '9') ++j;
      if (j > digits) {
        out += mark;
        // The loop's own step then moves on to the first character after the number.
        i = j - 1;
        numbered = true;
        break;
      }
    }
    if (!numbered) out += line[i];
  }
  return out;
}

}  // namespace

// Takes the word before the first blank as the kind: "wxFrame 'Preview'" qualifies, "wxDialog
// 'Preview'" does not, nor does "main", which has no blank.
bool WorksByItself(const std::string& window) {
  const std::size_t space = window.find(' ');
  const std::string kind = window.substr(0, space);
  return space != std::string::npos && kind.size() >= 5 && kind.compare(kind.size() - 5, 5, "Frame") == 0;
}

std::string WithoutProgress(const std::string& title) {
  std::string out;
  for (std::size_t i = 0; i < title.size(); ++i) {
    if (title.compare(i, 2, " [") == 0) {
      std::size_t j = i + 2;
      while (j < title.size() && title[j] >= '0' && title[j] <= '9') ++j;
      // At least one digit is needed, so " [%]" and " [10]" stay in the title. On a match i ends
      // on the closing bracket.
      if (j > i + 2 && title.compare(j, 2, "%]") == 0) {
        i = j + 1;
        continue;
      }
    }
    out += title[i];
  }
  return out;
}

std::string WithoutTemporaryFolders(const std::string& text) {
  std::error_code error;
  std::string temporary = std::filesystem::temp_directory_path(error).string();
  // Without a usable answer from the system the usual folder is assumed; it also keeps back()
  // below from meeting an empty string.
  if (error || temporary.empty()) temporary = "/tmp";
  if (temporary.back() != '/') temporary += '/';
  std::string out;
  std::size_t from = 0;
  for (std::size_t at; (at = text.find(temporary, from)) != std::string::npos;) {
    out += text.substr(from, at - from) + temporary + "*";
    // Passes over the folder's own name, up to the slash, quote or tab that ends it, and leaves
    // the rest of the path to be compared.
    from = at + temporary.size();
    while (from < text.size() && text[from] != '/' && text[from] != '\'' && text[from] != '\t') ++from;
  }
  return out + text.substr(from);
}

// Both lines go through the same reductions, so what one run alone could have written drops out on
// either side.
bool SameStepLine(const std::string& recorded, const std::string& now) {
  auto plain = [](const std::string& line) {
    return WithoutControlNumbers(WithoutProgress(WithoutTemporaryFolders(line)));
  };
  return plain(recorded) == plain(now);
}

}  // namespace qrv::explore
