// Escape typed on the display while a combo box's list is open closes the
// list only, as in every desktop program: the dialog stays with its values.
// Escape with no list open still cancels the dialog. Communication Setting's
// lists are choices; each is opened by a real click on its button.
#include <gtest/gtest.h>

#include <chrono>
#include <set>
#include <thread>

#include "common/ui/tests/support/outside_client.h"
#include "common/ui/tests/support/window_manager.h"
#include "support/link_fixture.h"

namespace qrv::host::testing {
namespace {

using Lines = std::vector<std::string>;

struct EscapeCase {
  const char* name;
  int control;           // the list opened by a click before Escape; 0 none
  const char* keys;         // or the keys that open the focused control's list
  const char* dialogAfter;  // the first line of the dialog dump after Escape
};

const EscapeCase kCases[] = {
    {"communication_type_list", 11100, "", "dialog Communication Setting"},
    {"baud_rate_list", 11103, "", "dialog Communication Setting"},
    {"no_list_open", 0, "", "none"},
};

// Waits up to seconds for the window to leave the screen.
bool WaitUntilGone(const std::string& id, int seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  while (qrv::test::ShownPopups().count(id)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

class ComboEscapeQuorvin : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(ComboEscapeQuorvin, EscapeInAnOpenListClosesTheListOnly) {
  const EscapeCase& c = GetParam();
  // The keyboard goes where a desktop's window manager gives it.
  qrv::test::WindowManager manager;
  if (!manager.Running()) GTEST_SKIP() << "no window manager: openbox and xprop are needed on the test's display";
  ProgramFolder folder;
  // A serial link, so that the protocol's lists are enabled.
  WriteFile(QrvIni(folder), "[CommConf]\nCommType=0\nComPortNum=1\nBaudRate=9600\n");
  WriteFile(folder.File("tty1"), "");
  folder.SetEnv("QRV_COM1", folder.File("tty1"));
  Lines script = {"post-command 15300", "waitdialog any", "frame-dump up", "waitfor " + folder.File("open")};
  if (c.control != 0) script.push_back("dialog-click " + std::to_string(c.control));
  script.insert(script.end(), {"waitfor " + folder.File("escaped"), "dialog-dump " + folder.File("after"),
                               "dialog-press 2", "waitdialog none", "quit"});
  const pid_t pid = folder.Start({}, script, c.name);
  ASSERT_TRUE(folder.WaitForFile("up", 30)) << folder.Wait(pid, c.name).errorOutput;
  const std::set<std::string> before = qrv::test::ShownPopups();
  WriteFile(folder.File("open"), "");
  if (c.control != 0 || *c.keys) {
    std::string list;
    if (*c.keys) list = qrv::test::PopUpWithKeys(c.keys, 5);
    else list = qrv::test::WaitForPopup(before, 30);
    if (list.empty()) {
      WriteFile(folder.File("escaped"), "");
      FAIL() << "no list popped up:\n" << folder.Wait(pid, c.name).errorOutput;
    }
    qrv::test::WindowPicture(list, ScreenshotFolder() + "/quorvin_combo_escape_" + c.name + ".png");
    qrv::test::TypeKeys("Escape");
    EXPECT_TRUE(WaitUntilGone(list, 10)) << "Escape left the list open";
  } else {
    // The dialog has the keyboard once it is up.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    qrv::test::TypeKeys("Escape");
  }
  // The key's release and whatever the program queued behind it are handled
  // before the script reads the file on a later idle turn.
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  WriteFile(folder.File("escaped"), "");
  const RunResult result = folder.Wait(pid, c.name);
  EXPECT_EQ(result.exitCode, 0) << result.errorOutput;
  const Lines after = folder.ReadLines("after");
  ASSERT_FALSE(after.empty()) << result.errorOutput;
  EXPECT_EQ(after[0], c.dialogAfter) << result.errorOutput;
}

INSTANTIATE_TEST_SUITE_P(Lists, ComboEscapeQuorvin, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qrv::host::testing
