/*
 * Implements the program's notifier, progress, clock, tree, shell, clipboard, transfer and dialog
 * services without a screen or a device behind them. Most calls append a line of text to a log, so
 * the order and arguments of calls can be compared afterwards. Answers are prepared beforehand:
 * questions and dialogs take theirs from the front of a queue, so they must be queued in the order
 * the calls come, and an empty queue gives a fixed fallback. The tree keeps real nodes in memory,
 * which can be looked up or dumped as text.
 */
#include "brellix/core/recording_services.h"

#include <algorithm>
#include <functional>
#include <type_traits>

#include "common/core/text/write_failure.h"

namespace blx {

namespace {

std::string Join(const std::string& name, std::initializer_list<int> args) {
  std::string line = name;
  for (int a : args) line += " " + std::to_string(a);
  return line;
}

// Each queued answer serves once. On an empty queue out stays untouched, so callers can set their
// fallback in it beforehand or act on the false result.
template <typename T>
bool Take(std::deque<T>& queue, T& out) {
  if (queue.empty()) return false;
  out = std::move(queue.front());
  queue.pop_front();
  return true;
}

}  // namespace

// --- Notifier

std::string RecordingNotifier::UiText(int id) {
  const auto it = uiTexts.find(id);
  return it == uiTexts.end() ? std::string() : it->second;
}

void RecordingNotifier::Message(int id, const std::string& arg1, const std::string& arg2) {
  std::string line = "message " + std::to_string(id);
  // Empty arguments leave no trace in the line. The hook below runs after the line is logged, so
  // it already finds its own message there.
  if (!arg1.empty()) line += " " + arg1;
  if (!arg2.empty()) line += " " + arg2;
  log.push_back(line);
  if (onMessage) onMessage(id);
}

Notifier::Answer RecordingNotifier::Ask(int uiTextId, Buttons buttons) {
  log.push_back("ask " + std::to_string(uiTextId));
  Answer a;
  // Ask and AskText draw from the same queue. With nothing queued the question is declined: No
  // where the buttons are yes and no, Cancel otherwise.
  if (Take(answers, a)) return a;
  return buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel;
}

Notifier::Answer RecordingNotifier::AskText(const std::string& text, Buttons buttons) {
  log.push_back("ask-text " + text);
  Answer a;
  if (Take(answers, a)) return a;
  return buttons == Buttons::kYesNo ? Answer::kNo : Answer::kCancel;
}

void RecordingNotifier::FileError(const std::string& path, const std::string& reason) {
  log.push_back("file-error " + path + ": " + reason);
}

void RecordingNotifier::WriteFailed(const std::string& path, const std::string& reason) {
  log.push_back("write-failed " + qrv::WriteFailureText(path, reason));
}

std::vector<int> RecordingNotifier::MessageIds() const {
  std::vector<int> ids;
  for (const auto& line : log) {
    // Only lines that begin with the 8 characters of "message " count. std::stoi stops at the
    // first non-digit, so "message 42 COM1" gives 42.
    if (line.rfind("message ", 0) == 0) ids.push_back(std::stoi(line.substr(8)));
  }
  return ids;
}

// --- Progress

void RecordingProgress::GoModal(const std::string& title) { log.push_back("modal " + title); }
void RecordingProgress::SetRange(int lower, int upper, int step) {
  log.push_back(Join("range", {lower, upper, step}));
}
void RecordingProgress::SetText(const std::string& text) { log.push_back("text " + text); }
void RecordingProgress::SetPos(int pos) { log.push_back(Join("pos", {pos})); }
void RecordingProgress::StepIt() { log.push_back("step"); }
void RecordingProgress::ShowCancelButton() { log.push_back("cancel-button"); }
bool RecordingProgress::PeekAndPump(bool) {
  ++pumps;
  // With cancelAfterPumps at 3, the first two calls return false, the third and later ones true;
  // at 0 it never cancels. Pumps are counted but not logged, so the log does not depend on how
  // often a loop pumps.
  return cancelAfterPumps > 0 && pumps >= cancelAfterPumps;
}
void RecordingProgress::Close() { log.push_back("close"); }

void RecordingClock::Sleep(int milliseconds) {
  sleeps.push_back(milliseconds);
  // Nothing waits: sleeps of 100 and 250 move nowMs on by 350 at once.
  nowMs += milliseconds;
}

// --- Tree

TreeItem RecordingTree::Add(TreeItem parent, int type, const std::string& text, bool needsParent) {
  // Handle 0 stands for no item. Refusing an unknown parent here also keeps the m_nodes[parent]
  // below from creating an empty node, and makes failure carry on downwards: children added under
  // a refused node are refused too.
  if (needsParent && (parent == 0 || !m_nodes.count(parent))) return 0;
  const TreeItem item = m_next++;
  Node n;
  n.type = type;
  n.text = text;
  n.parent = parent;
  m_nodes[item] = n;
  if (parent != 0) m_nodes[parent].children.push_back(item);
  return item;
}

TreeItem RecordingTree::InsertProjectNode(FrameHandle frame, const std::string& text) {
  if (frame == 0) return 0;
  const TreeItem item = Add(0, 0, text, false);
  m_nodes[item].frame = frame;
  // A project node has no parent, so this list is the only way Dump reaches it and what hangs
  // below it.
  roots.push_back(item);
  return item;
}

TreeItem RecordingTree::InsertPortSettingNode(TreeItem p) { return Add(p, 1, "COM PORT Setting"); }
TreeItem RecordingTree::InsertUdLinkNode(TreeItem p) { return Add(p, 5, "UD Link"); }
TreeItem RecordingTree::InsertGroupListRootNode(TreeItem p) { return Add(p, 6, "Group List"); }
TreeItem RecordingTree::InsertGroupListNode(TreeItem p, const std::string& t) { return Add(p, 7, t); }

TreeItem RecordingTree::InsertGroupNode(TreeItem p, const std::string& t) {
  const TreeItem g = Add(p, 8, t);
  // If p was refused, g is 0 and both of these calls do nothing, so no loose packet nodes remain.
  Add(g, 9, "TX Packet");
  Add(g, 10, "RX Packet");
  return g;
}

TreeItem RecordingTree::InsertSequenceListNode(TreeItem p) { return Add(p, 12, "Sequence List"); }
TreeItem RecordingTree::InsertSequenceNode(TreeItem p, const std::string& t) { return Add(p, 13, t); }
TreeItem RecordingTree::InsertModAdvRootNode(TreeItem p) { return Add(p, 14, "MODBUS Advance"); }

TreeItem RecordingTree::InsertModAdvNode(TreeItem p, const std::string& t) {
  const TreeItem m = Add(p, 15, t);
  Add(m, 16, "Read");
  Add(m, 17, "Write");
  return m;
}

TreeItem RecordingTree::InsertModuleNode(TreeItem p, const std::string& t, int family) {
  // This family gets no module node at all; of the others, only Kesto gets the two COM children.
  if (family == kIlkara) return 0;
  const TreeItem m = Add(p, 2, t);
  if (family == kKesto) {
    Add(m, 3, "COM1");
    Add(m, 4, "COM2");
  }
  return m;
}

TreeItem RecordingTree::InsertHistoryNode(TreeItem p) {
  const TreeItem h = Add(p, 18, "COM PORT History");
  Add(h, 19, "COM1");
  Add(h, 20, "COM2");
  return h;
}

void RecordingTree::SetNodeText(TreeItem node, const std::string& text) {
  auto it = m_nodes.find(node);
  if (it != m_nodes.end()) it->second.text = text;
}

void RecordingTree::DeleteNode(TreeItem node) {
  auto it = m_nodes.find(node);
  if (it == m_nodes.end()) return;
  // A copy, because each child's deletion erases that child from this node's own list, which would
  // upset a loop running over it.
  const std::vector<TreeItem> children = it->second.children;
  for (TreeItem c : children) DeleteNode(c);
  const TreeItem parent = m_nodes[node].parent;
  if (parent != 0 && m_nodes.count(parent)) {
    auto& siblings = m_nodes[parent].children;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
  }
  roots.erase(std::remove(roots.begin(), roots.end(), node), roots.end());
  m_nodes.erase(node);
}

void RecordingTree::SelectRootNode(TreeItem root) {
  if (root) selectedRoots.push_back(root);
}

const RecordingTree::Node* RecordingTree::Find(TreeItem item) const {
  const auto it = m_nodes.find(item);
  return it == m_nodes.end() ? nullptr : &it->second;
}

void RecordingTree::DumpNode(TreeItem item, int depth, std::string& out) const {
  const Node& n = m_nodes.at(item);
  // Two spaces per level: a project "P" with a group list root gives "0 P" and, indented below it,
  // "6 Group List".
  out += std::string(static_cast<std::size_t>(depth) * 2, ' ') + std::to_string(n.type) + " " + n.text + "\n";
  for (TreeItem c : n.children) DumpNode(c, depth + 1, out);
}

std::string RecordingTree::Dump() const {
  std::string out;
  for (TreeItem r : roots) DumpNode(r, 0, out);
  return out;
}

std::vector<int> RecordingTree::Types() const {
  std::vector<int> types;
  for (const auto& [item, n] : m_nodes) types.push_back(n.type);
  // Sorting makes the result independent of the order of insertion. Duplicates stay, so two groups
  // give 8, 8, 9, 9, 10, 10.
  std::sort(types.begin(), types.end());
  return types;
}

// --- Shell

void RecordingShell::ShowLinkStatus(int pane) { log.push_back("link-status " + std::to_string(pane)); }
void RecordingShell::SwitchView(FrameHandle frame, int nodeType) {
  // The frame is kept only here; the log line names just the node type.
  views.emplace_back(frame, nodeType);
  log.push_back("view " + std::to_string(nodeType));
}
void RecordingShell::PostQuit() {
  quitPosted = true;
  log.push_back("quit");
}

// --- Clipboard

bool RecordingClipboard::SetData(const std::string& f, const std::vector<std::uint8_t>& b) {
  // Holds one format at a time, so a second call replaces the first whatever its format. Storing
  // zero bytes still counts as content: GetData then returns an empty vector, not nullopt.
  format = f;
  bytes = b;
  empty = false;
  return true;
}

std::optional<std::vector<std::uint8_t>> RecordingClipboard::GetData(const std::string& f) {
  if (empty || f != format) return std::nullopt;
  return bytes;
}

// --- Transfer routes

namespace {

// What a routine answers when a test named no result for it: success, a
// firmware word 0x100, and no module present for the module query.
long long NotNamedResult(const std::string& name) {
  if (name == "QueryPresentModules") return 0;
  if (name.rfind("ReadFirmwareVersion", 0) == 0) return 0x100;
  return 1;
}

}  // namespace

template <typename Result>
Result RecordingTransfers::Record(const std::string& name, std::initializer_list<int> args) {
  log.push_back(Join(name, args));
  // The if constexpr keeps the cast below from being compiled for WindowChange, which has its own
  // prepared answer. Other results are looked up by routine name alone and not used up, so
  // repeated calls get the same answer whatever their arguments.
  if constexpr (std::is_same_v<Result, WindowChange>) {
    return wizardChange;
  } else {
    const auto it = results.find(name);
    return static_cast<Result>(it == results.end() ? NotNamedResult(name) : it->second);
  }
}

// Defines one recording method per entry of the routine lists below, with the routine's name as
// its log text and key in results. A routine added to a list is covered without a change here, as
// long as its arguments fit an int.
#define BLX_RECORD_TRANSFER_ROUTINE(result, name, names, failure) \
  result RecordingTransfers::name BLX_ROUTINE_PARAMETERS(names) { \
    return Record<result>(#name, {BLX_ROUTINE_ARGUMENTS(names)}); \
  }
BLX_PLC_TRANSFER_ROUTINES(BLX_RECORD_TRANSFER_ROUTINE)
BLX_MANAGER_TRANSFER_ROUTINES(BLX_RECORD_TRANSFER_ROUTINE)
#undef BLX_RECORD_TRANSFER_ROUTINE

// --- Dialogs

bool RecordingDialogs::CommSetting(CommSettingWords& words) {
  log.push_back("dialog 110");
  // An empty queue acts as a cancelled dialog: false, with words unchanged.
  return Take(commSettings, words);
}

bool RecordingDialogs::ProjectInformation(std::string& name, std::string& description) {
  // Logged before the answer is taken, so the line shows the values the dialog opened with.
  log.push_back("dialog 118 " + name + " | " + description);
  std::pair<std::string, std::string> answer;
  if (!Take(projectInformation, answer)) return false;
  name = answer.first;
  description = answer.second;
  return true;
}

int RecordingDialogs::SelectKestoModule() {
  log.push_back("dialog 128");
  int position = 0;
  // The result is ignored on purpose of the default: with nothing queued, position stays 0.
  Take(kestoModules, position);
  return position;
}

bool RecordingDialogs::SelectKestoModules(std::array<int, 8>& selected,
                                          std::array<std::uint16_t, 8>& types) {
  log.push_back("dialog 129");
  std::pair<std::array<int, 8>, std::array<std::uint16_t, 8>> answer;
  if (!Take(kestoSelections, answer)) return false;
  selected = answer.first;
  types = answer.second;
  return true;
}

bool RecordingDialogs::SelectRackSlot(int family, int& rack, int& slot) {
  // The family changes only the logged dialog number; both variants take their answers from the
  // same queue.
  log.push_back(family == kIlkara ? "dialog 132" : "dialog 130");
  std::pair<int, int> answer;
  if (!Take(rackSlots, answer)) return false;
  rack = answer.first;
  slot = answer.second;
  return true;
}

bool RecordingDialogs::SelectRackSlots(int family, int& rack, std::array<int, 32>& selected) {
  log.push_back(family == kIlkara ? "dialog 133" : "dialog 131");
  std::pair<int, std::array<int, 32>> answer;
  if (!Take(rackSlotSelections, answer)) return false;
  rack = answer.first;
  selected = answer.second;
  return true;
}

void RecordingDialogs::ModuleInformation() { log.push_back("dialog 141"); }

void RecordingDialogs::DownloadList(const std::vector<std::string>& lines) {
  log.push_back("dialog 151");
  downloadLines = lines;
}

bool RecordingDialogs::ChangePlcType(int family, int& index) {
  log.push_back("dialog 152 " + std::to_string(family) + " " + std::to_string(index));
  return Take(plcTypes, index);
}

int RecordingDialogs::FastModAdvWizard(int, FastModAdvData& data) {
  log.push_back("dialog 146");
  fastModAdvPresets.push_back(data);
  if (fastModAdvAnswers.empty()) return kWizardCancel;
  FastModAdvAnswer answer = std::move(fastModAdvAnswers.front());
  fastModAdvAnswers.pop_front();
  if (answer.edit) answer.edit(data);
  // Read after edit has run, so its changes to these two survive while the rest of data is
  // replaced. If edit sets module to 2 and answer.data holds 0, a save returns 2. For other
  // results data keeps exactly what edit made of it.
  const int module = data.module, itemSet = data.itemSet;
  if (answer.result == kWizardDownload || answer.result == kWizardSave) {
    data = answer.data;
    data.module = module;
    data.itemSet = itemSet;
    data.downloadRequested = answer.result == kWizardDownload;
  }
  return answer.result;
}

std::string RecordingDialogs::ChooseFile(bool save, const std::string& filter, const std::string&) {
  log.push_back(std::string(save ? "save-file " : "open-file ") + filter);
  std::string path;
  // With no file queued the path stays empty.
  Take(files, path);
  return path;
}

}  // namespace blx
