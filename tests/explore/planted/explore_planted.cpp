// A small program with one fault planted for each of the explorer's
// oracles, walked by the explorer as Quorvin and Brellix are (the test
// beside it judges the walks):
//
//   explore_planted <fault> <seed> <first step> <last step> [<simulator pid>...]
//
// clean            an edit that formats a number and refuses other texts
//                  with a box, putting a valid value back; nothing to find
// lost-text        an edit that puts its old text back without a word
// lost-keys        the same, only for Return pressed on the keyboard (its
//                  key handler's own), not for the field's Enter event
// box-loop         an edit that refuses with a box, puts an invalid value
//                  back and refuses that again as the box goes
// outside-destroy  a tool window beside the main window that nothing keeps
//                  when another client destroys it
// self-exit        a button that ends the program (_exit(0))
// dead-simulator   the simulators lost (SIGHUP) as the program starts
// windowless-loop  a button that opens an editor and hides the main window
//                  meanwhile; the editor is ended from inside a loop of
//                  the program's own that runs above its loop (as a
//                  sub-editor's would), the toolkit's quit goes to that
//                  loop instead, and the editor's loop runs on with no
//                  window shown
// grid-clean       a grid of the program's own (GridAdapter) that refuses
//                  sizes above 256 with a box and keeps the edit on its
//                  cell; nothing to find
// grid-edit-lost   a grid that refuses those sizes with a box and ends the
//                  edit, opening the editor again wherever the cursor went
// starved-queue    after two seconds, a timer whose handler outlasts its
//                  period: the toolkit serves it before the event queue
//                  again and again, and the queue waits for ever
// field-loop       a second field that is checked as it loses the focus:
//                  a number above 99 or a text is refused with a box, and
//                  150 put back into it, focused again, which its next
//                  loss of focus refuses again (a check box beside it to
//                  click meanwhile)
// register-loop    a register number beside a drop-down of registers,
//                  taking digits from the keys, checked as it loses the
//                  focus: a text, or a number above
//                  99 under a small register, is refused with a box, and the
//                  number stored last (at each pick of a register, at each
//                  number taken) put back, focused again, whatever the check
//                  makes of it: a number above 99 stored under another
//                  register is refused again at each loss of the focus
// register-clean   the same, putting 0 back where the check refuses the
//                  number stored; nothing to find
// apply-cut        a button that opens a settings dialog whose Apply and
//                  OK store its name field into the device's record (served
//                  on a control socket of the program's own, as the
//                  simulators serve theirs) without its last character
// apply-cut-number the same dialog storing a name without letters (digits,
//                  blanks and signs, "12:61") without its last character,
//                  and any other as shown
// apply-clean      the same dialog storing the name as shown; nothing to find
// short-freeze     a button that waits 3 s for a peer's answer that never
//                  comes (poll on a pipe nobody writes), the window frozen
// save-drop        a project of Brellix's records (a module, a group list, a
//                  group with a command and a TX packet) that buttons save
//                  through a file chooser and open again: the save drops
//                  the groups' names
// save-clean       the same project saved whole; nothing to find
// qrv-save-drop    a Quorvin project (a KQ-40 module of two nodes, a KQ-30
//                  of one) that a button opens as Ctrl+O does: the file
//                  chosen first, then "Save changes to file?", whose Yes
//                  saves the modules open through a second chooser, then the
//                  file's modules opened beside those open; the save drops
//                  the second KQ-40 node's name
// qrv-save-clean   the same project saved whole; nothing to find
// dialog-clean     a button that opens a dialog whose OK, the default button
//                  Return in its field presses, refuses a text that is no
//                  size with a box and then puts the size taken last back;
//                  nothing to find
//
// The main window and the box survive their destruction from outside in
// every one.
#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>
#include <wx/app.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/msgdlg.h>  // the base the generic box derives from
#include <wx/generic/msgdlgg.h>
#include <wx/grid.h>
#include <wx/panel.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timer.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "brellix/core/project_file.h"
#include "brellix/core/saved_records.h"
#include "automation/core/saved_files.h"
#include "automation/ui/explorer.h"
#include "host/core/project_file.h"
#include "host/core/saved_project.h"
#include "common/ui/grid_adapter.h"
#include "common/ui/tests/support/size_grid.h"
#include "common/ui/gone_window_errors.h"
#include "common/ui/lost_window_guard.h"

namespace {

bool IsNumber(const std::string& text) {
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

bool IsSize(const std::string& text) { return IsNumber(text) && std::atol(text.c_str()) <= 256; }

using qrv::test::SizeGrid;

// The device's record a settings dialog applies to: one block of 40 bytes,
// the name from byte 4 (31 characters at most, zeros after it), read by the
// explorer through a control socket as the simulators' ("devices", "block
// <dev> <id>"), served from a thread of its own.
class PlantedDevice {
 public:
  PlantedDevice() {
    char folder[] = "/tmp/explore_planted_device_XXXXXX";
    if (!mkdtemp(folder)) return;
    m_folder = folder;
    m_path = m_folder + "/control";
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::snprintf(address.sun_path, sizeof address.sun_path, "%s", m_path.c_str());
    m_listen = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (bind(m_listen, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(m_listen, 4) != 0) return;
    setenv("QRV_EXPLORE_DEVICES_CONTROL", m_path.c_str(), 1);
    std::thread([this] { Serve(); }).detach();
  }
  // The thread serves until the process ends; the socket goes with the folder.
  ~PlantedDevice() {
    unlink(m_path.c_str());
    rmdir(m_folder.c_str());
  }

  void StoreName(const std::string& name) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_block.fill(0);
    std::memcpy(m_block.data() + 4, name.data(), std::min<std::size_t>(name.size(), 31));
  }
  std::string Name() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return std::string(reinterpret_cast<const char*>(m_block.data() + 4));
  }

 private:
  void Serve() {
    for (;;) {
      const int client = accept(m_listen, nullptr, nullptr);
      if (client < 0) return;
      std::string pending;
      char buffer[256];
      for (ssize_t got; (got = recv(client, buffer, sizeof buffer, 0)) > 0;) {
        pending.append(buffer, static_cast<std::size_t>(got));
        for (std::size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
          const std::string reply = Answer(pending.substr(0, end)) + "\n";
          send(client, reply.data(), reply.size(), MSG_NOSIGNAL);
        }
      }
      close(client);
    }
  }
  std::string Answer(const std::string& line) {
    if (line == "devices") return "0 planted\nok";
    if (line != "block 0 0") return "error no such block";
    std::lock_guard<std::mutex> lock(m_mutex);
    std::string hex;
    for (std::uint8_t byte : m_block) {
      char two[4];
      std::snprintf(two, sizeof two, hex.empty() ? "%02X" : " %02X", byte);
      hex += two;
    }
    return hex + "\nok";
  }

  std::string m_folder, m_path;
  int m_listen = -1;
  std::mutex m_mutex;
  std::array<std::uint8_t, 40> m_block{};
};

// The project the save faults save and open: Brellix's own records, file
// writer and reader.
void FillProject(blx::ProjectRecords& r) {
  using namespace blx;
  auto module = std::make_unique<BLXCOM>();
  SetFieldText(module->Name, "Pump");
  r.Modules().Add(std::move(module));
  auto list = std::make_unique<GroupList>();
  SetFieldText(list->Name, "Main");
  auto group = std::make_unique<Group>();
  group->GroupId = 3;
  SetFieldText(group->GroupName, "Poll");
  ListIn<CommandKind>(*group).Add(std::make_unique<CmdStru>());
  auto packet = std::make_unique<PacketHead>();
  SetFieldText(packet->Name, "Ask");
  PacketsIn(*group, 1).Add(std::move(packet));
  ListIn<GroupKind>(*list).Add(std::move(group));
  r.GroupLists().Add(std::move(list));
}

// A module's state as a Quorvin project keeps it: the node count, then per
// node its flag, its reply header (type code, version, MAC address, firmware)
// and a block 0 of 64 bytes with the node's name from byte 4.
std::vector<std::uint8_t> QuorvinState(std::uint16_t type, const std::vector<std::string>& names) {
  std::vector<std::uint8_t> state = {static_cast<std::uint8_t>(names.size()), 0, 0, 0};
  for (std::size_t n = 0; n < names.size(); ++n) {
    std::vector<std::uint8_t> node(4 + 36 + 64, 0);
    node[4] = static_cast<std::uint8_t>(type >> 8);
    node[5] = static_cast<std::uint8_t>(type);
    node[7] = 1;
    node[4 + 15] = static_cast<std::uint8_t>(n + 1);  // the MAC address's last byte
    node[4 + 32] = 2;
    node[4 + 33] = 9;
    std::memcpy(node.data() + 40 + 4, names[n].data(), names[n].size());
    state.insert(state.end(), node.begin(), node.end());
  }
  return state;
}

std::vector<qrv::host::ProjectItem> QuorvinProject() {
  return {{"0405", "KQ-40", QuorvinState(0x0405, {"Pump", "Fan"})}, {"0200", "KQ-30", QuorvinState(0x0200, {"Gate"})}};
}

std::optional<std::vector<std::uint8_t>> FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class PlantedFrame : public wxFrame {
 public:
  explicit PlantedFrame(const std::string& fault) : wxFrame(nullptr, wxID_ANY, "Planted " + fault), m_fault(fault) {
    auto* panel = new wxPanel(this);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    m_value = new wxTextCtrl(panel, 1001, "5", wxDefaultPosition, wxDefaultSize, wxTE_PROCESS_ENTER);
    sizer->Add(m_value, 0, wxEXPAND | wxALL, 8);
    m_value->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
      event.Skip();
      Commit();
    });
    m_value->Bind(wxEVT_TEXT_ENTER, [this](wxCommandEvent&) { Commit(); });
    if (fault == "lost-keys") {
      m_value->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        if (event.GetKeyCode() != WXK_RETURN) return event.Skip();
        m_value->ChangeValue(m_kept);  // the fault: the typed text gone without a word
      });
    }
    if (fault == "self-exit") {
      auto* done = new wxButton(panel, 1002, "Done");
      done->Bind(wxEVT_BUTTON, [](wxCommandEvent&) { _exit(0); });
      sizer->Add(done, 0, wxALL, 8);
    }
    if (fault == "windowless-loop") {
      auto* edit = new wxButton(panel, 1004, "Edit");
      edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditAside(); });
      sizer->Add(edit, 0, wxALL, 8);
    }
    if (fault == "grid-clean") {
      auto* grid = new qrv::grid::GridAdapter(panel, 1004, m_sizes,
                                              [this](int, const std::string& text) { ShowBox(text); });
      sizer->Add(grid, 1, wxEXPAND | wxALL, 8);
      m_sizes.GotoCell(0, 0);  // the grid shows the model from its first change on
    }
    if (fault == "grid-edit-lost") sizer->Add(LosingGrid(panel), 1, wxEXPAND | wxALL, 8);
    if (fault == "starved-queue") {
      m_busy.Bind(wxEVT_TIMER, [](wxTimerEvent&) { wxMilliSleep(60); });
      m_busyStart.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { m_busy.Start(20); });
      m_busyStart.StartOnce(2000);
    }
    if (fault == "short-freeze") {
      auto* ask = new wxButton(panel, 1010, "Ask peer");
      ask->Bind(wxEVT_BUTTON, [](wxCommandEvent&) {
        int ends[2];
        if (pipe(ends) != 0) return;
        pollfd answer{ends[0], POLLIN, 0};
        poll(&answer, 1, 3000);
        close(ends[0]);
        close(ends[1]);
      });
      sizer->Add(ask, 0, wxALL, 8);
    }
    if (fault == "field-loop") {
      m_checked = new wxTextCtrl(panel, 1007, "5");
      sizer->Add(m_checked, 0, wxEXPAND | wxALL, 8);
      m_checked->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        CallAfter([this] { CheckField(); });
      });
      // Somewhere else to click, which the field's check does not concern.
      sizer->Add(new wxCheckBox(panel, 1011, "Elsewhere"), 0, wxALL, 8);
    }
    if (fault == "register-loop" || fault == "register-clean") {
      auto* row = new wxBoxSizer(wxHORIZONTAL);
      m_register = new wxChoice(panel, 1015);
      for (const char* item : {"Base", "Small 1", "Small 2", "Large"}) m_register->Append(item);
      m_register->SetSelection(1);
      m_register->Bind(wxEVT_CHOICE, [this](wxCommandEvent&) { StoreRegister(); });
      row->Add(m_register, 0, wxALL, 8);
      m_number = new wxTextCtrl(panel, 1014, "0");
      // Digits only, as a register number's field takes them from the keys.
      m_number->Bind(wxEVT_CHAR, [](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if (key >= 32 && key < 127 && !std::isdigit(key)) return;
        event.Skip();
      });
      row->Add(m_number, 1, wxALL, 8);
      sizer->Add(row, 0, wxEXPAND);
      m_number->Bind(wxEVT_KILL_FOCUS, [this](wxFocusEvent& event) {
        event.Skip();
        CallAfter([this] { CheckRegister(); });
      });
    }
    if (fault == "apply-cut" || fault == "apply-cut-number" || fault == "apply-clean") {
      m_device = std::make_unique<PlantedDevice>();
      m_device->StoreName("Pump");
      auto* settings = new wxButton(panel, 1009, "Settings...");
      settings->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditSettings(); });
      sizer->Add(settings, 0, wxALL, 8);
    }
    if (fault == "save-drop" || fault == "save-clean") {
      FillProject(m_project);
      auto* save = new wxButton(panel, 1012, "Save As...");
      save->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { SaveAs(); });
      sizer->Add(save, 0, wxALL, 8);
      auto* open = new wxButton(panel, 1013, "Open...");
      open->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { Open(); });
      sizer->Add(open, 0, wxALL, 8);
    }
    if (fault == "qrv-save-drop" || fault == "qrv-save-clean") {
      m_qrv = QuorvinProject();
      // The project a user's first open takes, an empty one, as Quorvin
      // comes with one.
      const std::string folder = qrv::explore::WalkFolder();
      const std::string empty = folder + "/explore-0.qrv";
      if (!folder.empty() && !FileBytes(empty)) {
        const std::vector<std::uint8_t> bytes = qrv::host::EncodeProject({});
        std::ofstream(empty, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                     static_cast<std::streamsize>(bytes.size()));
      }
      auto open = new wxButton(panel, 1014, "Open project...");
      open->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { OpenQuorvinProject(); });
      sizer->Add(open, 0, wxALL, 8);
    }
    if (fault == "dialog-clean") {
      auto* edit = new wxButton(panel, 1005, "Size...");
      edit->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EditSize(); });
      sizer->Add(edit, 0, wxALL, 8);
    }
    panel->SetSizer(sizer);
    m_whenLost = std::make_unique<qrv::OnWindowLost>(*this, [this] { Close(true); });
    Bind(wxEVT_CLOSE_WINDOW, [this](wxCloseEvent& event) {
      // Not under the editor, whose loop is on the stack: the window waits for it.
      if (m_editing) return;
      m_closing = true;
      // A box up first ends, then the window closes: the box is the frame's.
      if (m_box) {
        if (m_box->IsModal()) m_box->EndModal(wxID_CANCEL);
        m_closeAfterBox = true;
        return;
      }
      if (m_dialog) {
        if (m_dialog->IsModal()) m_dialog->EndModal(wxID_CANCEL);
        m_closeAfterDialog = true;
        return;
      }
      if (m_tool) m_tool->Destroy();
      m_tool = nullptr;
      event.Skip();
    });
    if (fault == "outside-destroy") {
      m_tool = new wxDialog(this, wxID_ANY, "Tool window");
      new wxTextCtrl(m_tool, 1003, "tool");
      m_tool->Show();
    }
  }
  // The grid goes before the model it shows.
  ~PlantedFrame() override { DestroyChildren(); }

 private:
  void Commit() {
    // Nothing is refused while the window goes (closed, or lost to another client).
    if (m_closing || !IsShown() || IsBeingDeleted()) return;
    const std::string text = m_value->GetValue().utf8_string();
    if (m_fault == "lost-text") {
      m_value->ChangeValue(m_kept);  // the fault: the typed text gone without a word
    } else if (m_fault == "box-loop") {
      // The fault: refused, and an invalid value put back, which is
      // refused again as soon as the box has gone.
      Refuse("0");
    } else if (IsNumber(text)) {
      m_kept = std::to_string(std::atol(text.c_str()));
      m_value->ChangeValue(m_kept);  // "007" shows as 7
    } else if (text != m_kept) {
      Refuse(m_kept);
    }
  }

  void EditAside() {
    m_editing = true;
    wxDialog editor(this, wxID_ANY, "Planted editor");
    wxTimer work, end;
    // From the editor's loop: the main window hidden, and work that runs a
    // loop of its own.
    work.Bind(wxEVT_TIMER, [this, &end](wxTimerEvent&) {
      Hide();
      wxGUIEventLoop loop;
      end.StartOnce(1);
      loop.Run();
    });
    // The fault: the editor ended while that loop runs.
    end.Bind(wxEVT_TIMER, [&editor](wxTimerEvent&) { editor.EndModal(wxID_CANCEL); });
    work.StartOnce(1);
    editor.ShowModal();
    m_editing = false;
    Show();
  }

  // The fault: a refused text gets back one the check refuses too.
  void CheckField() {
    if (m_closing || !IsShown() || IsBeingDeleted() || m_refusing || !m_checked) return;
    const std::string text = m_checked->GetValue().utf8_string();
    if (IsNumber(text) && std::atol(text.c_str()) <= 99) return;
    m_refusing = true;
    m_checked->ChangeValue("150");
    const bool closing = !ShowBox("Please enter a value from 0 to 99.");
    m_refusing = false;
    if (!closing) m_checked->SetFocus();
  }

  bool RegisterRefuses(const std::string& text) const {
    const int shown = m_register->GetSelection();
    return !IsNumber(text) || ((shown == 1 || shown == 2) && std::atol(text.c_str()) > 99);
  }

  void StoreRegister() {
    if (const std::string text = m_number->GetValue().utf8_string(); IsNumber(text)) m_stored = text;
  }

  void CheckRegister() {
    if (m_closing || !IsShown() || IsBeingDeleted() || m_refusing || !m_number) return;
    if (!RegisterRefuses(m_number->GetValue().utf8_string())) return StoreRegister();
    m_refusing = true;
    m_number->ChangeValue(m_fault == "register-clean" && RegisterRefuses(m_stored) ? "0" : m_stored);
    const bool closing = !ShowBox("Please enter a register up to 99.");
    m_refusing = false;
    if (!closing) m_number->SetFocus();
  }

 public:
  // The project against the file read back, as Brellix's check does.
  std::optional<qrv::explore::SavedDifference> SavedDifference(const std::string& path) {
    if (path != m_path) return std::nullopt;
    blx::ProjectRecords saved;
    const auto bytes = FileBytes(path);
    if (!bytes || blx::LoadProject(*bytes, saved) != blx::ProjectLoad::kOk)
      return qrv::explore::SavedDifference{"the project", "its file", "a project", "none"};
    const auto difference = blx::FirstRecordDifference(m_project, saved);
    if (!difference) return std::nullopt;
    return qrv::explore::SavedDifference{difference->record, difference->field, difference->held, difference->saved};
  }

  // A Quorvin project file chosen by the walk, as Quorvin's own check
  // judges it: a save against what was held as its chooser was answered,
  // an open once its modules are open.
  qrv::explore::FileCheck QuorvinFileChosen(const std::string& path, bool save) {
    auto difference = [path, save](const std::vector<qrv::host::ProjectItem>& held)
        -> std::optional<qrv::explore::SavedDifference> {
      const auto bytes = FileBytes(path);
      const qrv::host::ProjectDecodeResult file =
          bytes ? qrv::host::DecodeProject(bytes->data(), bytes->size()) : qrv::host::ProjectDecodeResult{};
      if (!bytes || !file.Ok()) return qrv::explore::SavedDifference{"the project", "its file", "a project", "none"};
      const auto d = save ? qrv::host::FirstProjectDifference(held, file.items)
                          : qrv::host::FirstNodeNotOpened(held, file.items);
      if (!d) return std::nullopt;
      return qrv::explore::SavedDifference{d->record, d->field, d->held, d->saved};
    };
    if (save) return {{}, [difference, held = m_qrv] { return difference(held); }};
    const int opened = m_qrvOpened;
    return {[this, opened] { return m_qrvOpened != opened; }, [this, difference] { return difference(m_qrv); }};
  }

 private:
  // Ctrl+O in Quorvin: the file first, then whether to save the modules
  // open, then the file's modules open beside them (a module open already
  // takes the file's nodes).
  void OpenQuorvinProject() {
    wxFileDialog chooser(this, "Open", "", "", "Quorvin Project File (*.qrv)|*.qrv", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    std::string path;
    if (!Choose(chooser, path)) return;
    const auto bytes = FileBytes(path);
    const qrv::host::ProjectDecodeResult file =
        bytes ? qrv::host::DecodeProject(bytes->data(), bytes->size()) : qrv::host::ProjectDecodeResult{};
    if (!bytes || !file.Ok()) {
      ShowBox("The file is invalid! The project file has been modified!");
      return;
    }
    if (!m_qrv.empty()) {
      wxGenericMessageDialog ask(this, "Save changes to file?", "Planted", wxYES_NO | wxCANCEL);
      m_box = &ask;
      const int answer = ask.ShowModal();
      m_box = nullptr;
      if (m_closeAfterBox) {
        CallAfter([this] { Close(true); });
        return;
      }
      if (answer == wxID_CANCEL || (answer == wxID_YES && !SaveQuorvinProject())) return;
    }
    for (const qrv::host::ProjectItem& item : file.items) {
      auto open = std::find_if(m_qrv.begin(), m_qrv.end(),
                               [&item](const qrv::host::ProjectItem& held) { return held.title == item.title; });
      if (open == m_qrv.end()) m_qrv.push_back(item);
      else open->state = item.state;
    }
    ++m_qrvOpened;
  }

  // The planted fault: the second KQ-40 node's name left out of the file.
  bool SaveQuorvinProject() {
    wxFileDialog chooser(this, "Save As", "", "Untitled.qrv", "Quorvin Project File (*.qrv)|*.qrv",
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    std::string path;
    if (!Choose(chooser, path)) return false;
    std::vector<qrv::host::ProjectItem> saved = m_qrv;
    if (m_fault == "qrv-save-drop")
      for (qrv::host::ProjectItem& item : saved)
        if (item.title == "KQ-40" && item.state.size() >= 4 + 2 * 104)
          std::fill(item.state.begin() + 4 + 104 + 44, item.state.begin() + 4 + 104 + 76, 0);
    const std::vector<std::uint8_t> bytes = qrv::host::EncodeProject(saved);
    const std::string temporary = path + ".part";
    std::ofstream(temporary, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    return std::rename(temporary.c_str(), path.c_str()) == 0;
  }

  // A chooser the close ends as it ends a dialog.
  bool Choose(wxFileDialog& chooser, std::string& path) {
    m_dialog = &chooser;
    const bool chosen = chooser.ShowModal() == wxID_OK;
    m_dialog = nullptr;
    if (m_closeAfterDialog) CallAfter([this] { Close(true); });
    path = chooser.GetPath().utf8_string();
    return chosen && !m_closeAfterDialog;
  }

  // The planted fault: the groups' names left out of the file.
  void SaveAs() {
    wxFileDialog chooser(this, "Save As", "", "project.blx", "Brellix Project (*.blx)|*.blx",
                         wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
    std::string path;
    if (!Choose(chooser, path)) return;
    std::vector<std::string> names;
    for (blx::GroupList& list : m_project.GroupLists())
      for (blx::Group& group : blx::ListIn<blx::GroupKind>(list)) {
        names.push_back(blx::FieldText(group.GroupName));
        if (m_fault == "save-drop") blx::SetFieldText(group.GroupName, "");
      }
    const std::vector<std::uint8_t> bytes = blx::StoreProject(m_project);
    std::size_t n = 0;
    for (blx::GroupList& list : m_project.GroupLists())
      for (blx::Group& group : blx::ListIn<blx::GroupKind>(list)) blx::SetFieldText(group.GroupName, names[n++]);
    const std::string temporary = path + ".part";
    std::ofstream(temporary, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                      static_cast<std::streamsize>(bytes.size()));
    if (std::rename(temporary.c_str(), path.c_str()) == 0) m_path = path;
  }

  void Open() {
    wxFileDialog chooser(this, "Open", "", "", "Brellix Project (*.blx)|*.blx", wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    std::string path;
    if (!Choose(chooser, path)) return;
    const auto bytes = FileBytes(path);
    blx::ProjectRecords opened;
    if (!bytes || blx::LoadProject(*bytes, opened) != blx::ProjectLoad::kOk) {
      ShowBox("Not a project.");
      return;
    }
    m_project = std::move(opened);
    m_path = path;
  }

  // A settings dialog of one name field: Apply (and OK) store it into the
  // device's record, the planted fault without its last character.
  void EditSettings() {
    wxDialog dialog(this, wxID_ANY, "Planted settings");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* name = new wxTextCtrl(&dialog, 1008, wxString::FromUTF8(m_device->Name()));
    name->SetMaxLength(31);
    sizer->Add(name, 0, wxEXPAND | wxALL, 8);
    auto* buttons = dialog.CreateButtonSizer(wxOK | wxCANCEL | wxAPPLY);
    sizer->Add(buttons, 0, wxEXPAND | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    auto store = [this, name] {
      std::string text = name->GetValue().utf8_string();
      const bool letters = std::any_of(text.begin(), text.end(), [](unsigned char c) { return std::isalpha(c); });
      if ((m_fault == "apply-cut" || (m_fault == "apply-cut-number" && !letters)) && !text.empty()) text.pop_back();
      m_device->StoreName(text);
    };
    dialog.Bind(wxEVT_BUTTON, [&dialog, store](wxCommandEvent& event) {
      if (event.GetId() == wxID_APPLY) return store();
      if (event.GetId() != wxID_OK) return event.Skip();
      store();
      dialog.EndModal(wxID_OK);
    });
    m_dialog = &dialog;
    dialog.ShowModal();
    m_dialog = nullptr;
    if (m_closeAfterDialog) CallAfter([this] { Close(true); });
  }

  // OK checks the field as it is pressed (by Return too, which GTK does
  // on the key's release or a quarter of a second later): a refused text
  // gets its box first, then the size taken last back, and the dialog stays.
  void EditSize() {
    wxDialog dialog(this, wxID_ANY, "Planted size");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* size = new wxTextCtrl(&dialog, 1006, m_size);
    sizer->Add(size, 0, wxEXPAND | wxALL, 8);
    sizer->Add(dialog.CreateButtonSizer(wxOK | wxCANCEL), 0, wxEXPAND | wxALL, 8);
    dialog.SetSizerAndFit(sizer);
    dialog.Bind(wxEVT_BUTTON, [this, &dialog, size](wxCommandEvent& event) {
      if (event.GetId() != wxID_OK) return event.Skip();
      const std::string text = size->GetValue().utf8_string();
      if (IsSize(text)) {
        m_size = text;
        return dialog.EndModal(wxID_OK);
      }
      if (ShowBox("Size range in [0-256]")) size->ChangeValue(m_size);
    });
    m_dialog = &dialog;
    dialog.ShowModal();
    m_dialog = nullptr;
    if (m_closeAfterDialog) CallAfter([this] { Close(true); });
  }

  void Refuse(const std::string& putBack) {
    if (m_refusing) return;
    m_refusing = true;
    m_value->ChangeValue(putBack);
    const bool closing = !ShowBox("Please enter a number.");
    m_refusing = false;
    if (!closing && m_fault == "box-loop") CallAfter([this] { Commit(); });
  }

  // False when the window closes after it.
  bool ShowBox(const std::string& text) {
    // The box survives its destruction from outside as every window does:
    // the program's guard cancels it.
    wxGenericMessageDialog box(this, wxString::FromUTF8(text), "Planted", wxOK);
    m_box = &box;
    box.ShowModal();
    m_box = nullptr;
    if (!m_closeAfterBox) return true;
    CallAfter([this] { Close(true); });
    return false;
  }

  // The fault: a refused size ends the edit (the cell keeps its old text),
  // and the editor opens again on the cursor's cell, wherever Return or
  // the click moved it.
  wxGrid* LosingGrid(wxWindow* parent) {
    auto* grid = new wxGrid(parent, 1004);
    grid->CreateGrid(3, 3);
    for (int r = 0; r < 3; ++r) {
      grid->SetCellValue(r, SizeGrid::kName, "Inst " + std::to_string(r + 1));
      grid->SetReadOnly(r, SizeGrid::kName);
      for (int c : {1, 2}) grid->SetCellValue(r, c, "16");
    }
    grid->Bind(wxEVT_GRID_CELL_CHANGING, [this, grid](wxGridEvent& event) {
      if (IsSize(event.GetString().utf8_string())) return;
      event.Veto();
      if (!ShowBox("Size range in [0-256]")) return;
      grid->CallAfter([grid] {
        if (!grid->IsCellEditControlEnabled() && grid->CanEnableCellControl()) grid->EnableCellEditControl();
      });
    });
    return grid;
  }

  std::string m_fault;
  SizeGrid m_sizes;
  std::string m_kept = "5";
  std::string m_size = "16";
  wxDialog* m_dialog = nullptr;  // the size dialog up now
  bool m_refusing = false;
  bool m_closing = false;
  bool m_closeAfterBox = false;
  bool m_closeAfterDialog = false;
  bool m_editing = false;
  wxTextCtrl* m_value = nullptr;
  wxTextCtrl* m_checked = nullptr;  // the field checked as it loses the focus
  wxChoice* m_register = nullptr;   // the register the number is read under
  wxTextCtrl* m_number = nullptr;   // the register number, checked as it loses the focus
  std::string m_stored = "0";       // the register number stored last
  std::unique_ptr<PlantedDevice> m_device;
  blx::ProjectRecords m_project;  // the project the save faults save and open
  std::vector<qrv::host::ProjectItem> m_qrv;  // the Quorvin modules open
  int m_qrvOpened = 0;                        // Quorvin projects opened
  std::string m_path;             // the file it was saved to or opened from last
  wxDialog* m_tool = nullptr;
  wxDialog* m_box = nullptr;  // the box up now
  std::unique_ptr<qrv::OnWindowLost> m_whenLost;
  wxTimer m_busy;
  wxTimer m_busyStart;
};

class PlantedApp : public wxApp {
 public:
  bool OnInit() override {
    if (argc < 5) return false;
    qrv::InstallGoneWindowErrorFilter();
    // The planted fault: windows besides the main one are not kept when
    // another client destroys them.
    if (argv[1].utf8_string() != "outside-destroy") qrv::GuardTopLevelWindows();
    const std::string fault = argv[1].utf8_string();
    std::string walk;
    for (int i = 2; i < argc; ++i) walk += (i > 2 ? " " : "") + argv[i].utf8_string();
    auto* frame = new PlantedFrame(fault);
    SetTopWindow(frame);
    frame->Show();
    if (fault == "dead-simulator")
      for (int i = 5; i < argc; ++i) kill(std::atoi(argv[i].utf8_string().c_str()), SIGHUP);
    qrv::ExploreProgram program;
    if (fault == "save-drop" || fault == "save-clean")
      program.savedDifference = [frame](const std::string& path) { return frame->SavedDifference(path); };
    if (fault == "qrv-save-drop" || fault == "qrv-save-clean")
      program.fileChosen = [frame](const std::string& path, bool save) { return frame->QuorvinFileChosen(path, save); };
    CallAfter([walk, program] { qrv::ExploreCommand(Commands(), program)(walk); });
    return true;
  }

 private:
  static qrv::ScriptHook::Commands& Commands() {
    static qrv::ScriptHook::Commands commands;
    return commands;
  }
};

}  // namespace

wxIMPLEMENT_APP(PlantedApp);
