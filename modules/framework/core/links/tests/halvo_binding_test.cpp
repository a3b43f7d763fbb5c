// Without Halvo a document cannot poll over Modbus: the binding
// shows the library's fatal text and ends the process with a non-zero code.
#include <gtest/gtest.h>

#include <cstdio>

#include "comm/library_binding.h"
#include "modules/framework/core/links/halvo_modbus_link.h"
#include "support/fakes.h"

namespace {

// Writes each message to stderr so that the dying child's text is seen.
class StderrUi : public fwtest::FakeUi {
 public:
  fw::BoxAnswer MessageBox(int id, const std::string& text, fw::BoxStyle style) override {
    std::fprintf(stderr, "box %d [%s]\n", id, text.c_str());
    return fwtest::FakeUi::MessageBox(id, text, style);
  }
};

TEST(HalvoBindingDeathTest, AMissingLibraryIsFatal) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  fwtest::TempDir empty;
  comm::SetLibraryFolderForTesting(empty.path());
  StderrUi ui;
  EXPECT_EXIT(fw::BindHalvoOrExit(ui), ::testing::ExitedWithCode(comm::kBindingFailedExitCode),
              "box 0 \\[Can't load Halvo,\nProcess Terminate !!\\]");
  comm::SetLibraryFolderForTesting("");
}

}  // namespace
