/*
 * Starts real child processes and judges them by the files they leave behind. A started program
 * runs on its own, so the tests poll for its output with WaitForText; the scripts write to a
 * temporary name and rename it, which keeps a half-written result from being read. Failed starts
 * are checked through the return value and the error text.
 */
#include "platform/process.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

#include "platform/file_util.h"
#include "temp_dir.h"

using namespace platform;

namespace {
// Waits a little for a file that a started program writes.
std::string WaitForText(const std::string& path) {
  // Up to 200 tries 10 ms apart give about two seconds; an empty file counts as not written yet.
  for (int i = 0; i < 200; ++i) {
    if (FileExists(path)) {
      std::string text = ReadText(path);
      if (!text.empty()) return text;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return "<timeout>";
}
}  // namespace

TEST(Process, ArgumentsArePassedAsIsNeverThroughAShell) {
  TempDir dir;
  const std::string out = dir.File("out.txt");
  // If a shell parsed this text again, "; touch" would create the file "pwned".
  const std::string tricky = "a b; touch " + dir.File("pwned") + " $(id) 'q'";
  std::string error;
  ASSERT_TRUE(StartProcess({"/bin/sh", "-c", "printf '%s|%s' \"$1\" \"$(pwd)\" > out.txt.tmp && "
                                              "mv out.txt.tmp out.txt",
                            "sh", tricky},
                           dir.Path(), &error))
      << error;
  EXPECT_EQ(WaitForText(out), tricky + "|" + dir.Path());
  EXPECT_FALSE(FileExists(dir.File("pwned")));
}

TEST(Process, StartFailuresAreReported) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(StartProcess({dir.File("no-such-program")}, "", &error));
  EXPECT_NE(error.find("no-such-program"), std::string::npos);
  EXPECT_FALSE(StartProcess({"/bin/true"}, dir.File("no-such-dir"), &error));
  EXPECT_FALSE(StartProcess({}, "", &error));
}

TEST(Process, OpenWithDesktopUsesTheConfiguredOpener) {
  TempDir dir;
  const std::string script = dir.File("opener.sh");
  const std::string out = dir.File("opened.txt");
  WriteText(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"" + out + ".tmp\" && mv \"" + out +
                        ".tmp\" \"" + out + "\"\n");
  ASSERT_EQ(::chmod(script.c_str(), 0755), 0);
  ::setenv("QRV_OPENER", script.c_str(), 1);
  // The leading "./" expected below keeps an opener from taking "-help.html" for an option.
  ASSERT_TRUE(OpenWithDesktop("-help.html"));
  EXPECT_EQ(WaitForText(out), "./-help.html");
  ::unsetenv("QRV_OPENER");
}
