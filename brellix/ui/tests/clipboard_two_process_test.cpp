// One process copies a group list onto the real clipboard and stays its
// owner; a second process pastes it into its own project.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/app.h>
#include <wx/init.h>
#include <wx/utils.h>

#include <chrono>
#include <csignal>
#include <cstdlib>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/ui/wx_clipboard.h"

namespace {

using namespace blx;

// Checks that a group list copied in one process can be pasted in another through the desktop's
// clipboard. The paste test forks and runs this same binary again, filtered to the copier test,
// which builds a project, copies its group list and writes one byte to a pipe. Only after that
// byte does the parent paste and compare, and then it ends the copier. Each process starts wx for
// itself, after the fork.
void StartWx() {
  static int argc = 1;
  static char name[] = "brellix_clipboard_test";
  static char* argv[] = {name, nullptr};
  wxApp::SetInstance(new wxApp);
  if (!wxEntryStart(argc, argv) || !wxTheApp->CallOnInit()) std::abort();
}

// Runs at least one pass, even for 0 ms. The copier needs these passes to answer the other
// process's requests for the clipboard data.
void Pump(int ms) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  do {
    wxTheApp->Yield(true);
    wxTheApp->ProcessPendingEvents();
    wxMilliSleep(5);
  } while (std::chrono::steady_clock::now() < end);
}

std::string TempConfig() {
  // mkdtemp writes the folder's name over the Xs, so this must be a writable array.
  char pattern[] = "/tmp/blxclipXXXXXX";
  return std::string(::mkdtemp(pattern)) + "/Config";
}

// The copying side: run only as the child the paste test starts.
TEST(ClipboardRoles, Copier) {
  // The variable is set only in the forked child, so an ordinary run of all tests skips here
  // before wx starts.
  const char* fd = std::getenv("BLX_CLIP_READY_FD");
  if (!fd) GTEST_SKIP() << "runs as the copying process only";
  StartWx();
  RecordingShell shell;
  shell.configFolder = TempConfig();
  blxui::WxClipboard clipboard;
  DocServices s;
  s.shell = &shell;
  s.clipboard = &clipboard;
  CBrellixDoc doc(s);
  ASSERT_TRUE(doc.OnNewDocument());
  ASSERT_TRUE(doc.Parts().edits.AddGroupList());
  ASSERT_TRUE(doc.Parts().records.GroupLists().Rename(0, "Shared"));
  ASSERT_TRUE(doc.Parts().edits.AddGroup(0));
  ASSERT_TRUE(doc.Parts().edits.AddCommand(0, 0));
  ASSERT_TRUE(doc.Parts().clipboard.CopyToClipboard(kPasteGroupList, -1, -1, {0}));
  const char ready = '1';
  // Written after the copy has succeeded: the byte tells the parent that there is something to
  // paste.
  ASSERT_EQ(::write(std::atoi(fd), &ready, 1), 1);
  // Own the clipboard until the pasting process ends this one.
  for (;;) Pump(100);
}

TEST(ClipboardTwoProcesses, GroupListCrossesTheRealClipboard) {
  int pipefd[2];
  ASSERT_EQ(::pipe(pipefd), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    ::close(pipefd[0]);
    ::setenv("BLX_CLIP_READY_FD", std::to_string(pipefd[1]).c_str(), 1);
    char filter[] = "--gtest_filter=ClipboardRoles.Copier";
    char self[] = "/proc/self/exe";
    char* argv[] = {self, filter, nullptr};
    ::execv(self, argv);
    ::_exit(127);
  }
  ::close(pipefd[1]);
  char ready = 0;
  // If the copier ends without writing, read returns 0 at the end of the pipe and copied is false.
  // That works only because the parent has closed its own write end; otherwise it would wait
  // forever.
  const bool copied = ::read(pipefd[0], &ready, 1) == 1;
  ::close(pipefd[0]);

  StartWx();
  std::vector<std::uint8_t> seen;
  if (copied) {
    RecordingShell shell;
    shell.configFolder = TempConfig();
    RecordingTree tree;
    blxui::WxClipboard clipboard;
    DocServices s;
    s.shell = &shell;
    s.tree = &tree;
    s.clipboard = &clipboard;
    CBrellixDoc doc(s);
    ASSERT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.Parts().clipboard.PasteItems("TYPE_GROUP_LIST", -1, -1, kPasteGroupList));
    // The clipboard holds a group list, so a paste of a single group must be refused.
    EXPECT_FALSE(doc.Parts().clipboard.PasteItems("TYPE_GROUP", 0, -1, kPasteGroup));
    ASSERT_EQ(doc.Parts().records.GroupLists().Count(), 1);
    EXPECT_EQ(doc.Parts().records.GroupLists().Name(0), "Shared");
    EXPECT_EQ(doc.Parts().records.Groups(0).Count(), 1);
    EXPECT_EQ(doc.Parts().records.Commands(0, 0).Count(), 1);
  }
  ::kill(child, SIGTERM);
  int status = 0;
  ::waitpid(child, &status, 0);
  // Checked last, so the child has been ended and waited for even when the copy failed.
  EXPECT_TRUE(copied) << "the copying process did not get the clipboard";
}

}  // namespace
