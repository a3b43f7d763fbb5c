// The real Brellix on a controller tool's exchange folder that stops taking
// writes after the import (the folder replaced by a file, which stops root
// too): File Save of the changed project shows a box naming BLXProj.ini,
// and the project stays open, modified and still waiting for the file.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "support/program_folder.h"

namespace {

using namespace blxprog;
namespace fs = std::filesystem;

// The whole dump with the box's line breaks taken out (it wraps its text).
std::string Unwrapped(const Folder& folder, const std::string& name) {
  std::string text;
  for (const std::string& line : folder.Read(name)) text += line + " ";
  return text;
}

TEST(BrellixExchangeSaveFails, FileSaveIntoAnUnwritableExchangeFolderShowsABoxAndKeepsTheProject) {
  Folder folder;
  const std::string exchange = WritePress4Exchange(folder);
  // Real boxes: the failed save's box stays up until the script presses OK.
  folder.SetEnv("QRV_NONINTERACTIVE", "0");
  const std::string ready = folder.File("ready"), go = folder.File("go");
  const pid_t pid = folder.Start(
      "Brellix", ExchangeStart(exchange),
      {"post 10069", "dialog-set 1501 Paint shop", "dialog-press 1", "dump " + ready, "waitfor " + go,
       "post 57603", "waitdialog any", "dump " + folder.File("during"), "dialog-dump " + folder.File("box"),
       "dialog-press 1", "waitdialog none", "dump " + folder.File("after"), "answer ask 218 cancel",
       "command 57665", "dump " + folder.File("asked"), "answer ask 218 no", "answer save no", "quit"},
      "1");
  ASSERT_GT(pid, 0);
  // The project is changed; then its folder goes, a file in its place.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!fs::exists(ready) && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  const std::string before = WholeFile(exchange + "/BLXProj.ini");
  fs::rename(exchange, exchange + ".away");
  folder.Write("Projects/Press 4", "a file now");
  folder.Write("go", "");
  const RunResult run = folder.Wait(pid, "1");
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  ASSERT_TRUE(fs::exists(folder.File("box.png"))) << run.errors;
  KeepPicture(folder, "box.png", "brellix_exchange_save_fails_box.png");

  EXPECT_EQ(folder.Keys("ready")["modified"], "1");
  const Lines box = folder.Read("box");
  ASSERT_FALSE(box.empty());
  EXPECT_EQ(box[0], "dialog Brellix");
  const std::string text = Unwrapped(folder, "box");
  EXPECT_NE(text.find("Could not write \""), std::string::npos) << text;
  EXPECT_NE(text.find("BLXProj.ini\": Not a directory."), std::string::npos) << text;
  // The box was the only one, and the project is as it was: open, changed,
  // its exchange file still to be written (the main window's close asks
  // UI text 218 again).
  for (const char* dump : {"during", "after"}) {
    SCOPED_TRACE(dump);
    EXPECT_EQ(folder.Keys(dump)["projects"], "1");
    EXPECT_EQ(folder.Keys(dump)["modified"], "1");
  }
  EXPECT_EQ(folder.WithPrefix("after", "shown=write: "),
            Lines{"Could not write \"" + exchange + "/BLXProj.ini\": Not a directory."});
  const Lines asked = folder.WithPrefix("asked", "shown=");
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back().rfind("ask 218: ", 0), 0u) << asked.back();
  EXPECT_EQ(folder.Keys("asked")["projects"], "1");
  // Nothing was written behind the user's back.
  EXPECT_EQ(WholeFile(exchange + ".away/BLXProj.ini"), before);
}

}  // namespace
