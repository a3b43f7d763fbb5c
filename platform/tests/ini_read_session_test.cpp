// Reads within an IniReadSession: one parse of a file answers every read as
// the file itself would, and a file changed meanwhile is read again.
#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "platform/ini_file.h"
#include "temp_dir.h"
#include "time_bound.h"

using namespace platform;

namespace {

TEST(IniReadSession, OneParseAnswersWithThePlatformRules) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  // The text mixes CRLF, lone CR and LF line ends and starts with a UTF-8 byte order mark, so
  // "[First]" is found only if the mark is skipped.
  WriteText(path,
            "\xEF\xBB\xBF[First]\r\n"
            "stray=in First\r\n"
            "  Name  =  spaced value  \r\n"
            "NAME=second wins never\r\n"
            "quoted=\"  in quotes  \"\r\n"
            "noequals\r\n"
            "[broken\r\n"
            "after=still First\r\n"
            "[ second ]\r"
            "k=1\r"
            "[FIRST]\n"
            "late=ignored, the first section wins\n"
            "name=ignored too\n");
  const IniReadSession session;
  // Names match without regard to case or outer blanks, and the first of two equal keys or
  // sections wins: "NAME" gives "spaced value", and "late" is missing because it stands under the
  // second "[FIRST]". "[broken" lacks its closing bracket, so it opens no section and "after"
  // still belongs to First.
  const struct {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  } reads[] = {
      {"first", "stray", "in First"},
      {"FIRST", "name", "spaced value"},
      {" First ", " NAME ", "spaced value"},
      {"First", "quoted", "  in quotes  "},
      {"First", "noequals", std::nullopt},
      {"First", "after", "still First"},
      {"Second", "K", "1"},
      {"first", "late", std::nullopt},
      {"broken", "after", std::nullopt},
      {"Missing", "k", std::nullopt},
  };
  // The second pass repeats reads the session has already answered, so a result that changes on
  // reuse fails here.
  for (int pass = 0; pass < 2; ++pass) {
    for (const auto& r : reads) EXPECT_EQ(IniRead(path, r.section, r.key), r.value) << r.section << "/" << r.key;
  }
  // Section names come back trimmed but in the file's own spelling, and the repeated "[FIRST]"
  // adds no entry.
  EXPECT_EQ(IniSectionNames(path), (std::vector<std::string>{"First", "second"}));
  using Values = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(IniSectionValues(path, "second"), (Values{{"k", "1"}}));
}

TEST(IniReadSession, AFileChangedMeanwhileIsReadAgain) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteText(path, "[S]\nK=1\n");
  const IniReadSession session;
  EXPECT_EQ(IniRead(path, "S", "K"), "1");
  ASSERT_TRUE(IniWriteString(path, "S", "K", "22"));
  EXPECT_EQ(IniRead(path, "S", "K"), "22") << "our own write";
  // Another program rewriting the file in place (same file, other size).
  const int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  // O_TRUNC keeps the same inode, so the change shows only in the file's state, such as its growth
  // from 9 bytes to 10.
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::write(fd, "[S]\nK=333\n", 10), 10);
  ::close(fd);
  EXPECT_EQ(IniRead(path, "S", "K"), "333") << "a change in place";
  WriteText(path, "[T]\nK=4\n");
  // The earlier parse must be dropped as a whole: a section that is gone from the new file may not
  // be answered from the old one.
  EXPECT_EQ(IniRead(path, "S", "K"), std::nullopt) << "another file renamed into place";
  EXPECT_EQ(IniRead(path, "T", "K"), "4");
  ASSERT_EQ(::unlink(path.c_str()), 0);
  EXPECT_EQ(IniRead(path, "T", "K"), std::nullopt) << "the file removed";
}

TEST(IniReadSession, TenThousandReadsOfTenThousandSectionsInWellUnderASecond) {
  TempDir dir;
  const std::string path = dir.File("big.ini");
  std::string text;
  for (int i = 0; i < 10000; ++i) text += "[SLOT" + std::to_string(i) + "]\r\nSYNCH_ID=" + std::to_string(i) + "\r\n";
  WriteText(path, text);
  const auto start = qrvtest::ThreadCpuTime();
  {
    const IniReadSession session;
    // Each of the 5000 rounds reads twice, once with a hit and once for a key its section lacks: i
    // = 4 finds "4" in slot4 and nothing in SLOT5.
    for (int i = 0; i < 10000; i += 2) {
      ASSERT_EQ(IniRead(path, "slot" + std::to_string(i), "synch_id"), std::to_string(i));
      ASSERT_EQ(IniRead(path, "SLOT" + std::to_string(i + 1), "FWVER"), std::nullopt);
    }
  }
  const auto took = qrvtest::ThreadCpuTime() - start;  // processor time: a busy machine does not stretch it
  EXPECT_LT(took, qrvtest::TimeBound(std::chrono::milliseconds(500)))
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms of processor time";
}

}  // namespace
