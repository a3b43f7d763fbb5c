/*
 * Checks the hyperlink helpers: error texts, colour choice, label fitting and the actual opening
 * of an address. The opening tests put a small shell script in place of the desktop's opener
 * through the QRV_OPENER environment variable. The script writes its arguments to a file in a
 * temporary folder, and the test reads that file back.
 */
#include "common/core/controls/hyperlink_link.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace qrv {
namespace {

namespace fs = std::filesystem;

TEST(HyperlinkLink, ErrorTextsByCode) {
  EXPECT_EQ(HyperlinkErrorText(2), "Unable to open hyperlink:\n\nThe specified file was not found.");
  EXPECT_EQ(HyperlinkErrorText(26), "Unable to open hyperlink:\n\nA sharing violation occurred. ");
  EXPECT_EQ(HyperlinkErrorText(31),
            "Unable to open hyperlink:\n\nThere is no application associated\nwith the given "
            "filename extension.");
  // Code 7 stands for the codes without a text of their own, which show the number instead.
  EXPECT_EQ(HyperlinkErrorText(7), "Unable to open hyperlink:\n\nUnknown Error (7) occurred.");
}

TEST(HyperlinkLink, ColourFollowsHoverThenVisited) {
  const LinkColours colours{kLinkColour, kVisitedColour, 0x123456};
  EXPECT_EQ(LinkTextColour(colours, false, false), 0xEE0000u);
  EXPECT_EQ(LinkTextColour(colours, false, true), 0x8B1A55u);
  EXPECT_EQ(LinkTextColour(colours, true, true), 0x123456u);
}

TEST(HyperlinkLink, FittingKeepsTheAnchoredEdge) {
  // The right edge is 10 + 200 = 210, so right alignment puts x at 210 - 80 = 130. Centring gives
  // x = 10 + (200 - 80) / 2 = 70 and y = 20 + (30 - 14) / 2 = 28.
  const LinkRect r{10, 20, 200, 30};
  struct Case { LinkAlign align; bool centreV; LinkRect want; };
  const Case cases[] = {
      {LinkAlign::Left, false, {10, 20, 80, 14}},
      {LinkAlign::Right, false, {130, 20, 80, 14}},
      {LinkAlign::Centre, true, {70, 28, 80, 14}},
  };
  for (const auto& c : cases) {
    const LinkRect got = FitLinkRect(r, 80, 14, c.align, c.centreV);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.width, c.want.width);
    EXPECT_EQ(got.height, c.want.height);
  }
}

// The opener is a script that records its arguments one per line.
class HyperlinkOpen : public ::testing::Test {
 protected:
  void SetUp() override {
    // A writable array, because mkdtemp replaces the X characters in place with the name it made.
    char pattern[] = "/tmp/qrv-link-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    m_dir = pattern;
    const fs::path script = m_dir / "opener.sh";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before it is made executable and run.
    std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '"
                          << (m_dir / "args").string() << "'\n";
    fs::permissions(script, fs::perms::owner_all);
    setenv("QRV_OPENER", script.c_str(), 1);
  }
  void TearDown() override {
    unsetenv("QRV_OPENER");
    fs::remove_all(m_dir);
  }
  std::string RecordedArgs() {
    // Polls for up to about 2 seconds (200 times 10 ms), so the test does not depend on the script
    // having finished when OpenHyperlink returns.
    for (int i = 0; i < 200 && !fs::exists(m_dir / "args"); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The shell creates the file when it sets up the redirection, before the loop prints anything,
    // so existence alone does not mean the arguments are in it.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    std::stringstream text;
    text << std::ifstream(m_dir / "args").rdbuf();
    return text.str();
  }
  fs::path m_dir;
};

TEST_F(HyperlinkOpen, AddressReachesTheOpenerAsOneArgument) {
  // The space and the semicolon would split this address if a shell parsed it, and the touch would
  // then create the "pwned" file. One recorded line and no such file show that it stayed a single
  // argument.
  const std::string address = "http://example.invalid/a b;touch " + (m_dir / "pwned").string();
  EXPECT_GT(OpenHyperlink(address), 32);
  EXPECT_EQ(RecordedArgs(), address + "\n");
  EXPECT_FALSE(fs::exists(m_dir / "pwned"));
}

TEST_F(HyperlinkOpen, FailuresGiveShellCodes) {
  EXPECT_EQ(OpenHyperlink(""), kHyperlinkNoFile);
  // Overrides the script set by SetUp with a path that does not exist; TearDown unsets the
  // variable either way.
  setenv("QRV_OPENER", (m_dir / "missing-opener").c_str(), 1);
  EXPECT_EQ(OpenHyperlink("http://example.invalid/"), kHyperlinkNoAssociation);
}

}  // namespace
}  // namespace qrv
