// KQ-40.so loaded into a wx program the way the host loads it, against
// simulated devices on loopback: the search shows the devices, a double
// click reads the block list of the device's firmware and opens the sheet
// with the pages of that firmware, Apply without changes sends nothing, and
// a locked device keeps the sheet on the Overview until login, and Refresh
// searches again with the tooltips following the devices found.
//
// Each case runs in a copy of the program folder (the module writes its IP
// list beside the program) inside a private network namespace, so the
// simulator's fixed port never meets another test's.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <wx/app.h>
#include <wx/aui/tabmdi.h>
#include <wx/docmdi.h>
#include <wx/evtloop.h>
#include <wx/notebook.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "comm/library_binding.h"
#include "automation/ui/window_picture.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

const char* const kChildFlag = "KQ40_TEST_CHILD";
constexpr int kSheetNotebookId = 12320;

bool InChild() { return std::getenv(kChildFlag) != nullptr; }

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? v : "";
}

// ---- parent side: a program folder copy and the namespace ---------------

class ProgramCopy {
 public:
  ProgramCopy() {
    char pattern[] = "/tmp/kq40-module-XXXXXX";
    m_path = mkdtemp(pattern);
    const fs::path bin = Env("QRV_BIN_DIR");
    for (const char* name : {"KQ-40.so", "libZentlink.so", "libRavlink.so", "kqsim"}) {
      fs::copy_file(bin / name, fs::path(m_path) / name);
    }
    fs::copy(bin / "Config", fs::path(m_path) / "Config", fs::copy_options::recursive);
    // The addresses a run of the program found are not part of a fresh program folder.
    fs::remove(fs::path(m_path) / "Config" / "IPList.ini");
    fs::copy(bin / "Icons", fs::path(m_path) / "Icons", fs::copy_options::recursive);
    fs::copy_file(fs::read_symlink("/proc/self/exe"), fs::path(m_path) / "kq40_module_test");
    fs::create_directories(fs::path(m_path) / "home/config");
    fs::create_directories(fs::path(m_path) / "home/data");
  }
  ~ProgramCopy() { fs::remove_all(m_path); }
  const std::string& Path() const { return m_path; }

  // Runs one case (Suite.Name) again from this folder, in a new network
  // namespace with only lo up.
  int RunChild(const std::string& testName) {
    const pid_t pid = fork();
    if (pid == 0) {
      setenv(kChildFlag, "1", 1);
      setenv("QRV_CONFIG_HOME", (m_path + "/home/config").c_str(), 1);
      setenv("QRV_DATA_HOME", (m_path + "/home/data").c_str(), 1);
      // The simulator answers at once: a search ends after a short silence.
      setenv("QRV_CONFIG_REPLY_MS", "300", 1);
      const std::string exe = m_path + "/kq40_module_test";
      const std::string filter = "--gtest_filter=" + testName;
      // Root needs no user namespace for its own network namespace, and
      // inside a chroot or container one may not be allowed.
      const char* flags = geteuid() == 0 ? "-n" : "-rn";
      execlp("unshare", "unshare", flags, "sh", "-c", "ip link set lo up && exec \"$0\" \"$1\"",
             exe.c_str(), filter.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status)) std::fprintf(stderr, "child signal %d\n", WIFSIGNALED(status) ? WTERMSIG(status) : -99);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  std::string m_path;
};

// Each case runs twice: in the test process, where it copies the program
// folder and runs itself again from the copy (true: its result is in);
// and in that run, where it goes on (false).
bool RanFromOwnFolder() {
  if (InChild()) return false;
  if (std::getenv("DISPLAY") == nullptr) {
    [] { GTEST_SKIP() << "needs a display"; }();
    return true;
  }
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  ProgramCopy folder;
  EXPECT_EQ(folder.RunChild(std::string(info->test_suite_name()) + "." + info->name()), 0);
  return true;
}

// ---- child side: simulator, host stand-in, driving the view --------------

std::string ProgramFolder() { return fs::read_symlink("/proc/self/exe").parent_path(); }

class Simulator {
 public:
  explicit Simulator(const std::vector<std::string>& profiles) {
    const std::string folder = ProgramFolder();
    std::string command = "echo $$; exec '" + folder + "/kqsim' --udp 127.0.0.1:20006 --log '" +
                          LogPath() + "' --time-limit 120";
    const std::string source = Env("QRV_SOURCE_DIR") + "/sim/kqsim/profiles/";
    for (const std::string& p : profiles) command += " --profile " + source + p;
    m_pipe = popen(command.c_str(), "r");
    char line[256];
    if (m_pipe && fgets(line, sizeof line, m_pipe)) m_pid = std::atoi(line);
    if (m_pipe && fgets(line, sizeof line, m_pipe)) m_ready = std::string(line).find("ready") != std::string::npos;
  }
  ~Simulator() {
    if (m_pid > 0) kill(m_pid, SIGTERM);
    if (m_pipe) pclose(m_pipe);
  }
  bool Ready() const { return m_ready; }
  static std::string LogPath() { return ProgramFolder() + "/frames.log"; }
  // The notes of the frames the devices sent after byte offset from.
  static Lines NotesSince(std::uintmax_t from, const std::string& prefix) {
    std::ifstream log(LogPath());
    log.seekg(static_cast<std::streamoff>(from));
    Lines notes;
    for (std::string line; std::getline(log, line);) {
      const auto bar = line.find("| ");
      if (bar == std::string::npos) continue;
      const std::string note = line.substr(bar + 2);
      if (note.rfind(prefix, 0) == 0) notes.push_back(note);
    }
    return notes;
  }
  static std::uintmax_t LogSize() {
    std::error_code ec;
    auto size = fs::file_size(LogPath(), ec);
    return ec ? 0 : size;
  }

 private:
  FILE* m_pipe = nullptr;
  int m_pid = 0;
  bool m_ready = false;
};

void Pump(int ms) {
  for (int waited = 0; waited < ms; waited += 10) {
    wxTheApp->ProcessPendingEvents();
    while (wxTheApp->Pending()) wxTheApp->Dispatch();
    wxTheApp->ProcessIdle();
    wxMilliSleep(10);
  }
}

void SaveScreenshot(wxWindow* window, const std::string& name) {
  const std::string folder = Env("QRV_BIN_DIR") + "/../screenshots";
  fs::create_directories(folder);
  Pump(150);
  qrv::SaveWindowPicture(*window, folder + "/" + name + ".png");
}

// The host's part: application, document manager, MDI main frame, the
// link settings in Zentlink, and the module's template.
class HostStandIn {
 public:
  HostStandIn() {
    wxApp::SetInstance(new wxApp);
    static int argc = 1;
    static char name[] = "kq40_module_test";
    static char* argv[] = {name, nullptr};
    // The child reaches the display through its socket file only (it has a
    // network namespace of its own): one it cannot open fails the case.
    if (!wxEntryStart(argc, argv)) {
      ADD_FAILURE() << "cannot open the display " << Env("DISPLAY");
      return;
    }
    wxTheApp->CallOnInit();
    wxInitAllImageHandlers();
    m_loop = new wxEventLoop;
    wxEventLoopBase::SetActive(m_loop);
    m_manager = new wxDocManager;
    m_frame = new wxDocParentFrameAny<wxAuiMDIParentFrame>(m_manager, nullptr, wxID_ANY, "Host",
                                                           wxPoint(0, 0), wxSize(1000, 700));
    wxTheApp->SetTopWindow(m_frame);
    m_frame->Show();
    std::string fatal;
    auto zentlink = comm::BindZentlink(comm::ZentlinkBinding::All, &fatal);
    if (zentlink) {
      zentlink->SetCommType(1);
      zentlink->SetRemoteIPAddr(htonl(0x7F000001));
    }
    m_module = dlopen((ProgramFolder() + "/KQ-40.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_module) return;
    using Export = wxDocTemplate* (*)();
    auto make = reinterpret_cast<Export>(dlsym(m_module, "DLLDocTemplate"));
    m_template = make ? make() : nullptr;
  }

  wxDocTemplate* Template() const { return m_template; }
  wxFrame* Frame() const { return m_frame; }

  wxDocument* OpenAndSearch() {
    if (!m_template) return nullptr;
    wxDocument* doc = m_template->CreateDocument(wxString(), wxDOC_NEW);
    if (!doc || !doc->OnNewDocument()) return nullptr;
    wxCommandEvent search(wxEVT_MENU, 10900);
    doc->ProcessEvent(search);
    Pump(300);
    return doc;
  }

 private:
  wxEventLoop* m_loop = nullptr;
  wxDocManager* m_manager = nullptr;
  wxFrame* m_frame = nullptr;
  void* m_module = nullptr;
  wxDocTemplate* m_template = nullptr;
};

wxScrolledWindow* CanvasOf(wxDocument* doc) {
  wxView* view = doc->GetFirstView();
  if (!view || !view->GetFrame()) return nullptr;
  for (wxWindow* child : view->GetFrame()->GetChildren()) {
    if (auto* canvas = dynamic_cast<wxScrolledWindow*>(child)) return canvas;
  }
  return nullptr;
}

// What a double click showed: the sheet's title, tabs, what the checks saw,
// and the texts of other boxes that came up.
struct SheetVisit {
  bool opened = false;
  std::string title;
  Lines tabs;
  Lines boxes;
};

// Runs check while the sheet of a double-clicked node is modal, then closes
// the sheet with Cancel. Other modal boxes are answered and recorded.
class SheetDriver : public wxTimer {
 public:
  using Check = std::function<void(wxDialog& sheet, wxNotebook& book)>;
  SheetDriver(SheetVisit& visit, Check check) : m_visit(visit), m_check(std::move(check)) {
    Start(50);
  }
  void Notify() override {
    for (wxWindow* top : wxTopLevelWindows) {
      auto* dialog = dynamic_cast<wxDialog*>(top);
      if (!dialog || !dialog->IsModal()) continue;
      auto* book = dynamic_cast<wxNotebook*>(dialog->FindWindow(kSheetNotebookId));
      if (!book) {
        std::string text;
        for (wxWindow* child : dialog->GetChildren()) {
          if (auto* label = dynamic_cast<wxStaticText*>(child)) text += label->GetLabel().utf8_string();
        }
        m_visit.boxes.push_back(text);
        dialog->EndModal(wxID_OK);
        return;
      }
      if (m_busy) return;
      m_busy = true;
      m_visit.opened = true;
      m_visit.title = dialog->GetTitle().utf8_string();
      for (std::size_t i = 0; i < book->GetPageCount(); ++i) {
        m_visit.tabs.push_back(book->GetPageText(i).utf8_string());
      }
      m_check(*dialog, *book);
      dialog->EndModal(wxID_CANCEL);
      return;
    }
  }

 private:
  SheetVisit& m_visit;
  Check m_check;
  bool m_busy = false;
};

SheetVisit DoubleClickNode(wxScrolledWindow* canvas, int node, SheetDriver::Check check) {
  SheetVisit visit;
  SheetDriver driver(visit, std::move(check));
  // The middle of the node's area (one row at this width; 96 dpi under Xvfb).
  const double scale = canvas->GetDPI().y > 0 ? canvas->GetDPI().y / 96.0 : 1.0;
  const wxPoint point(static_cast<int>((100 * (node + 1) - 16) * scale),
                      static_cast<int>(80 * scale));
  wxMouseEvent click(wxEVT_LEFT_DCLICK);
  click.SetPosition(point);
  click.SetEventObject(canvas);
  canvas->GetEventHandler()->ProcessEvent(click);
  driver.Stop();
  Pump(50);
  return visit;
}

std::string TextOf(wxWindow& sheet, int id) {
  auto* edit = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(id));
  return edit ? edit->GetValue().utf8_string() : "<none>";
}

void PressApply(wxDialog& sheet) {
  wxCommandEvent apply(wxEVT_BUTTON, wxID_APPLY);
  apply.SetEventObject(&sheet);
  sheet.ProcessWindowEvent(apply);
}

Lines ReadBlocks(std::uintmax_t from) {
  Lines blocks;
  for (const std::string& note : Simulator::NotesSince(from, "read block ")) {
    blocks.push_back(note.substr(11));
  }
  return blocks;
}

// ---- the cases ------------------------------------------------------------

TEST(Kq40Module, SearchOpenAndSheetsByFirmware) {
  if (RanFromOwnFolder()) return;
  Simulator sim({"kq40-190.ini,ip=127.0.0.2", "kq40-205.ini,ip=127.0.0.3",
                 "kq40-206.ini,ip=127.0.0.4", "kq40-209.ini,ip=127.0.0.5",
                 "kq40-217-compact.ini,ip=127.0.0.6"});
  ASSERT_TRUE(sim.Ready());
  HostStandIn host;
  ASSERT_NE(host.Template(), nullptr);
  wxDocument* doc = host.OpenAndSearch();
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetTitle().utf8_string(), "KQ-40");
  wxScrolledWindow* canvas = CanvasOf(doc);
  ASSERT_NE(canvas, nullptr);
  canvas->Refresh();
  Pump(200);
  SaveScreenshot(host.Frame(), "kq40_node_view");

  struct Case {
    int node;
    std::string name, ip, firmware;
    Lines blocks, tabs;
  };
  const Case cases[] = {
      {0, "KQ40-0190", "127.0.0.2", "1.90", {"0", "1", "2", "3", "4", "5", "6"},
       {"Overview", "Basic", "Mail", "Data Exchange", "IP Filter", "Static ARP Table",
        "Security"}},
      {1, "KQ40-0205", "127.0.0.3", "2.05", {"0", "1", "2", "4", "5", "6", "32", "41"},
       {"Overview", "Basic", "Mail", "Data Exchange", "RTU Mapping", "IP Filter",
        "Static ARP Table", "Security"}},
      {2, "KQ40-0206", "127.0.0.4", "2.06", {"0", "1", "2", "4", "5", "6", "32", "41", "43"},
       {"Overview", "Basic", "Mail", "SNMP", "Data Exchange", "RTU Mapping", "IP Filter",
        "Static ARP Table", "Security"}},
      {3, "KQ40-0209", "127.0.0.5", "2.09",
       {"0", "1", "2", "4", "5", "6", "32", "41", "43", "45", "46"},
       {"Overview", "Basic", "Mail", "SNMP", "Data Exchange", "MELSEC Protocol", "RTU Mapping",
        "IP Filter", "Static ARP Table", "Security"}},
      {4, "KQ40-0217", "127.0.0.6", "2.17",
       {"0", "1", "2", "4", "5", "6", "32", "41", "43", "45", "46"},
       {"Overview", "Basic", "Data Exchange", "IP Filter", "Static ARP Table", "Security"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Simulator::LogSize();
    std::string module, ip, firmware;
    bool applyEnabled = true;
    SheetVisit visit = DoubleClickNode(canvas, c.node, [&](wxDialog& sheet, wxNotebook& book) {
      module = TextOf(sheet, 1000);
      ip = TextOf(sheet, 1006);
      firmware = TextOf(sheet, 1003);
      book.SetSelection(1);  // a page without its controls yet
      PressApply(sheet);
      applyEnabled = sheet.FindWindow(wxID_APPLY)->IsEnabled();
      if (c.node == 3) {
        book.SetSelection(0);
        SaveScreenshot(&sheet, "kq40_sheet_209");
      }
    });
    ASSERT_TRUE(visit.opened);
    EXPECT_EQ(visit.title, c.name);
    EXPECT_EQ(visit.tabs, c.tabs);
    EXPECT_TRUE(visit.boxes.empty());
    EXPECT_EQ(module, "KQ-40");
    EXPECT_EQ(ip, c.ip);
    EXPECT_EQ(firmware, c.firmware);
    EXPECT_FALSE(applyEnabled);
    EXPECT_EQ(ReadBlocks(before), c.blocks);
    // Apply with every mask 0 sent nothing.
    EXPECT_TRUE(Simulator::NotesSince(before, "write").empty());
  }
  // The module keeps the addresses it found in the program's Config folder.
  std::ifstream list(ProgramFolder() + "/Config/IPList.ini");
  std::stringstream text;
  text << list.rdbuf();
  EXPECT_NE(text.str().find("IP5=127.0.0.6"), std::string::npos);
}

TEST(Kq40Module, LockedDeviceOpensOnTheOverviewAndRefusesTheOtherPages) {
  if (RanFromOwnFolder()) return;
  Simulator sim({"kq40-209.ini,ip=127.0.0.5,password=1234"});
  ASSERT_TRUE(sim.Ready());
  HostStandIn host;
  ASSERT_NE(host.Template(), nullptr);
  wxDocument* doc = host.OpenAndSearch();
  ASSERT_NE(doc, nullptr);
  wxScrolledWindow* canvas = CanvasOf(doc);
  ASSERT_NE(canvas, nullptr);
  canvas->Refresh();
  Pump(200);
  std::vector<int> shown;
  SheetVisit visit = DoubleClickNode(canvas, 0, [&](wxDialog&, wxNotebook& book) {
    shown.push_back(book.GetSelection());
    for (std::size_t page : {std::size_t{1}, std::size_t{5}, book.GetPageCount() - 1, std::size_t{0}}) {
      book.SetSelection(page);  // the last but one: Security
      Pump(50);
      shown.push_back(book.GetSelection());
    }
  });
  ASSERT_TRUE(visit.opened);
  EXPECT_EQ(shown, (std::vector<int>{0, 0, 0, 9, 0}));
}

TEST(Kq40Module, DoubleClickOutsideEveryNodeOpensNothing) {
  if (RanFromOwnFolder()) return;
  Simulator sim({"kq40-205.ini,ip=127.0.0.3"});
  ASSERT_TRUE(sim.Ready());
  HostStandIn host;
  wxDocument* doc = host.OpenAndSearch();
  ASSERT_NE(doc, nullptr);
  wxScrolledWindow* canvas = CanvasOf(doc);
  ASSERT_NE(canvas, nullptr);
  canvas->Refresh();
  Pump(200);
  const auto before = Simulator::LogSize();
  SheetVisit visit = DoubleClickNode(canvas, 3, [](wxDialog&, wxNotebook&) {});
  EXPECT_FALSE(visit.opened);
  EXPECT_TRUE(visit.boxes.empty());
  EXPECT_TRUE(ReadBlocks(before).empty());
}

// The pointer over a node's area, as the toolkit reports a move.
std::string ToolTipAt(wxScrolledWindow* canvas, int node) {
  const double scale = canvas->GetDPI().y > 0 ? canvas->GetDPI().y / 96.0 : 1.0;
  wxMouseEvent move(wxEVT_MOTION);
  move.SetPosition(wxPoint(static_cast<int>((100 * (node + 1) - 16) * scale),
                           static_cast<int>(80 * scale)));
  move.SetEventObject(canvas);
  canvas->GetEventHandler()->ProcessEvent(move);
  return canvas->GetToolTipText().utf8_string();
}

TEST(Kq40Module, RefreshSearchesAgainAndTheTooltipShowsTheDeviceNowThere) {
  if (RanFromOwnFolder()) return;
  auto sim = std::make_unique<Simulator>(Lines{"kq40-205.ini,ip=127.0.0.3"});
  ASSERT_TRUE(sim->Ready());
  HostStandIn host;
  wxDocument* doc = host.OpenAndSearch();
  ASSERT_NE(doc, nullptr);
  wxScrolledWindow* canvas = CanvasOf(doc);
  ASSERT_NE(canvas, nullptr);
  canvas->Refresh();
  Pump(200);
  EXPECT_EQ(ToolTipAt(canvas, 0), "KQ40-0205\nIP: 127.0.0.3\nMAC: 00:18:23:40:02:05");

  // Another device answers at the same address; Refresh in the host's menu
  // reaches the module's view, which searches again.
  sim.reset();
  sim = std::make_unique<Simulator>(Lines{"kq40-209.ini,ip=127.0.0.3,name=Renamed"});
  ASSERT_TRUE(sim->Ready());
  const auto before = Simulator::LogSize();
  wxCommandEvent refresh(wxEVT_MENU, 15152);
  host.Frame()->ProcessWindowEvent(refresh);
  // However slowly a loaded machine runs the simulator and the view's repaint.
  for (int waited = 0; waited < 5000; waited += 50) {
    Pump(50);
    if (!Simulator::NotesSince(before, "search answered").empty() &&
        ToolTipAt(canvas, 0).rfind("Renamed", 0) == 0)
      break;
  }
  EXPECT_FALSE(Simulator::NotesSince(before, "search answered").empty());
  EXPECT_EQ(ToolTipAt(canvas, 0), "Renamed\nIP: 127.0.0.3\nMAC: 00:18:23:40:02:09");
}

}  // namespace
