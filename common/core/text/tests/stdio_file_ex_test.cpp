/*
 * Exercises a text file class that hands lines to the program as UTF-8 and stores them either as
 * UTF-16LE with a mark or in a chosen code page. The tests write raw bytes, read them back through
 * the class, and do the reverse for output. They also pin down what happens on failure:
 * unconvertible text, a file replaced only on Close, links planted by another user, and paths that
 * are no ordinary files. Where a code page matters, it is set before Open.
 */
#include "common/core/text/stdio_file_ex.h"

#include <gtest/gtest.h>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include "platform/tests/second_user.h"
#include "platform/tests/temp_dir.h"
#include "platform/tests/unreadable_files.h"

namespace {

// The tests run in the C locale, whose text here is UTF-8.
constexpr int kUtf8 = 65001;
constexpr int kBig5 = 950;
constexpr int kLatin1 = 1252;

// ReadString returns false both at the end and on a failure, so a caller that must tell them apart
// checks HasError afterwards.
std::vector<std::string> ReadAll(CStdioFileEx& f) {
  std::vector<std::string> lines;
  std::string line;
  while (f.ReadString(line)) lines.push_back(line);
  return lines;
}

}  // namespace

TEST(StdioFileEx, ProgramCodePageIsUtf8InTheCLocale) {
  EXPECT_EQ(CStdioFileEx::GetCurrentLocaleCodePage(), 65001u);
}

TEST(StdioFileEx, ReadsUtf16WithMark) {
  TempDir dir;
  const std::string path = dir.File("u.csv");
  // "Aé\r\n", "中\n", "x" in UTF-16LE after FF FE.
  WriteText(path, std::string("\xFF\xFE" "A\0\xE9\0\r\0\n\0" "\x2D\x4E\n\0" "x\0", 16));
  EXPECT_TRUE(CStdioFileEx::IsFileUnicode(path));
  CStdioFileEx f;
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeText));
  EXPECT_TRUE(f.IsUnicode());
  // The file was opened as text, yet finding the mark switches it to binary.
  EXPECT_TRUE(f.GetOpenFlags() & CStdioFileEx::typeBinary);
  // Seven UTF-16 units follow the mark: A, é, CR, LF, 中, LF and x. The mark itself is not counted.
  EXPECT_EQ(f.GetCharCount(), 7u);
  // The last line has no line end and is still returned.
  EXPECT_EQ(ReadAll(f), (std::vector<std::string>{"A\xC3\xA9", "\xE4\xB8\xAD", "x"}));
  EXPECT_FALSE(f.HasError());
}

TEST(StdioFileEx, Utf16ToANarrowPageReplacesMissingCharacters) {
  TempDir dir;
  const std::string path = dir.File("u.csv");
  WriteText(path, std::string("\xFF\xFE" "A\0\x2D\x4E", 6));
  CStdioFileEx f;
  f.SetCodePage(kLatin1);
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeRead));
  std::string line;
  ASSERT_TRUE(f.ReadString(line));
  // 1252 has no 中, so # takes its place and the read succeeds; a malformed UTF-16 unit is a
  // failure instead.
  EXPECT_EQ(line, "A#");
}

TEST(StdioFileEx, BinaryOrCreateNeverLooksForAMark) {
  TempDir dir;
  const std::string path = dir.File("u.csv");
  WriteText(path, std::string("\xFF\xFE" "A\0", 4));
  CStdioFileEx f;
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeRead | CStdioFileEx::typeBinary));
  EXPECT_FALSE(f.IsUnicode());
  f.Close();
  // modeNoTruncate leaves the marked bytes in place, so the result below comes from modeCreate and
  // not from an emptied file.
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeReadWrite | CStdioFileEx::modeCreate |
                               CStdioFileEx::modeNoTruncate));
  EXPECT_FALSE(f.IsUnicode());
}

TEST(StdioFileEx, WritesUtf16WithOneMark) {
  TempDir dir;
  const std::string path = dir.File("out.csv");
  {
    CStdioFileEx f;
    f.SetCodePage(kUtf8);
    ASSERT_TRUE(f.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite |
                                 CStdioFileEx::modeWriteUnicode));
    EXPECT_TRUE(f.WriteString("a\xC3\xA9\n"));
    EXPECT_TRUE(f.WriteString("b\n"));
    EXPECT_TRUE(f.Close());
  }
  // Two bytes of mark, six for the first line and four for the second make 12: the second write
  // adds no mark, and no CR is put before the LF.
  EXPECT_EQ(ReadText(path), std::string("\xFF\xFE" "a\0\xE9\0\n\0" "b\0\n\0", 12));
  CStdioFileEx in(path, CStdioFileEx::modeRead);
  EXPECT_EQ(ReadAll(in), (std::vector<std::string>{"a\xC3\xA9", "b"}));
}

TEST(StdioFileEx, CodePageRoundTripWithoutMark) {
  TempDir dir;
  const std::string path = dir.File("big5.csv");
  {
    // There is no explicit Close here; the end of this scope must finish the file, which is read
    // right after it.
    CStdioFileEx f;
    f.SetCodePage(kBig5);
    ASSERT_TRUE(f.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite));
    EXPECT_TRUE(f.WriteString("\xE4\xB8\xAD,1\r\n"));  // 中 in UTF-8
    EXPECT_TRUE(f.WriteString("\xE2\x82\xAC\n"));      // € has no Big5 form here
  }
  // Only the six bytes of the first line are compared, so the test does not fix how the euro is
  // written.
  EXPECT_EQ(ReadText(path).substr(0, 6), "\xA4\xA4,1\r\n");
  CStdioFileEx f;
  // Without a mark nothing in the file tells its code page, so the reader must be given the one
  // used for writing.
  f.SetCodePage(kBig5);
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeRead));
  EXPECT_FALSE(f.IsUnicode());
  std::vector<std::string> lines = ReadAll(f);
  EXPECT_FALSE(f.HasError());
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "\xE4\xB8\xAD,1");
}

TEST(StdioFileEx, LineEnds) {
  TempDir dir;
  const std::string path = dir.File("ends.txt");
  // The CR at the very end is dropped as well, although no LF follows it.
  WriteText(path, "crlf\r\nlf\ncr only\r");
  CStdioFileEx f(path, CStdioFileEx::modeRead);
  EXPECT_EQ(ReadAll(f), (std::vector<std::string>{"crlf", "lf", "cr only"}));
}

TEST(StdioFileEx, UnconvertibleLineIsAFailure) {
  TempDir dir;
  const std::string path = dir.File("bad.txt");
  WriteText(path, "good\nbad \xFF\xFE\nnever\n");
  CStdioFileEx f;
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeRead));
  // Same page as the program: bytes pass unchanged, nothing to fail.
  EXPECT_EQ(ReadAll(f).size(), 3u);
  f.Close();

  f.SetCodePage(kBig5);
  WriteText(path, "ok\n\xA4\n");  // a lone lead byte
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeRead));
  std::string line;
  EXPECT_TRUE(f.ReadString(line));
  EXPECT_FALSE(f.ReadString(line));
  EXPECT_TRUE(f.HasError());
  EXPECT_NE(f.GetError().find("line 2"), std::string::npos);
  EXPECT_EQ(line, "ok");  // unchanged

  WriteText(path, std::string("\xFF\xFE" "A\0\x00\xD8\n\0", 8));  // a lone surrogate
  // The same object is opened again without a Close in between, even after a failed read.
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeRead));
  EXPECT_FALSE(f.ReadString(line));
  EXPECT_TRUE(f.HasError());

  // The mark is followed by half a UTF-16 unit. Open still succeeds and the fault shows at the
  // first read.
  WriteText(path, std::string("\xFF\xFE" "A", 3));  // odd length
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeRead));
  EXPECT_FALSE(f.ReadString(line));
  EXPECT_TRUE(f.HasError());
}

TEST(StdioFileEx, InvalidTextIsNotWritten) {
  TempDir dir;
  const std::string path = dir.File("out.csv");
  CStdioFileEx f;
  f.SetCodePage(kBig5);
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite));
  // The byte 0xFF is never valid UTF-8. The whole string is refused, so not even "bad " reaches
  // the file.
  EXPECT_FALSE(f.WriteString("bad \xFF\n"));
  EXPECT_TRUE(f.HasError());
  // A refused write does not make Close fail.
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(ReadText(path), "");
}

TEST(StdioFileEx, NewFileAppearsOnlyWhenClosed) {
  TempDir dir;
  const std::string path = dir.File("out.csv");
  WriteText(path, "old\n");
  CStdioFileEx f;
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite));
  EXPECT_TRUE(f.WriteString("new\n"));
  // Until Close, the path still shows the old content, so a reader never meets a half-written
  // file.
  EXPECT_EQ(ReadText(path), "old\n");
  // Abort drops what was written, and the object can be opened again afterwards.
  f.Abort();
  EXPECT_EQ(ReadText(path), "old\n");
  ASSERT_TRUE(f.Open(path, CStdioFileEx::modeCreate | CStdioFileEx::modeWrite));
  EXPECT_TRUE(f.WriteString("new\n"));
  EXPECT_TRUE(f.Close());
  EXPECT_EQ(ReadText(path), "new\n");
}

TEST(StdioFileEx, OpenFailures) {
  TempDir dir;
  CStdioFileEx f;
  std::string error;
  EXPECT_FALSE(f.Open(dir.File("missing.csv"), CStdioFileEx::modeRead, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(f.GetCharCount(), 0u);
  // A constructor has no result to return, so the same failure is thrown.
  EXPECT_THROW(CStdioFileEx(dir.File("missing.csv"), CStdioFileEx::modeRead), std::runtime_error);
  EXPECT_FALSE(CStdioFileEx::IsFileUnicode(dir.File("missing.csv")));
}

TEST(StdioFileEx, StaticConversions) {
  EXPECT_EQ(CStdioFileEx::UnicodeToMultiByte(u"a\u20AC", kLatin1), "a\x80");
  EXPECT_EQ(CStdioFileEx::UnicodeToMultiByte(u"a\u4E2D", kLatin1), "a#");
  EXPECT_EQ(CStdioFileEx::UnicodeToMultiByte(u"\u4E2D", kUtf8), "\xE4\xB8\xAD");
  // The length is one more than the three bytes converted above, so it must not be used as the
  // size of the text.
  EXPECT_EQ(CStdioFileEx::GetMultiByteLength(u"\u4E2D", kUtf8), 4u);
  EXPECT_EQ(CStdioFileEx::MultiByteToUnicode("\xA4\xA4", kBig5), std::u16string(u"\u4E2D"));
  // The two directions differ: a character the page lacks becomes #, but malformed bytes give no
  // result at all.
  EXPECT_EQ(CStdioFileEx::MultiByteToUnicode("\xFF", kUtf8), std::nullopt);
}

// A text file written into a shared folder (mode 1777) never goes through
// another user's link there, however it is opened for writing.
TEST(StdioFileEx, AnotherUsersLinkInASharedFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "a second user needs root here";
  TempDir dir;
  // The second user needs to pass through this folder to reach the shared one.
  ASSERT_EQ(::chmod(dir.Path().c_str(), 0755), 0);
  const std::string shared = dir.File("shared");
  ASSERT_EQ(::mkdir(shared.c_str(), 01777), 0);
  // mkdir's mode is cut by the umask, so chmod sets the full 1777 that the case depends on.
  ASSERT_EQ(::chmod(shared.c_str(), 01777), 0);
  const std::string victim = dir.File("victim.csv");
  const std::string link = platform::JoinPath(shared, "table.csv");
  qrvtest::OtherUser other([&] { return ::symlink(victim.c_str(), link.c_str()); });
  ASSERT_TRUE(other.Ready());
  other.Release();
  // Three ways to open for writing: replace the file, create it but keep its content, and change
  // an existing one.
  const unsigned opens[] = {CStdioFileEx::modeCreate | CStdioFileEx::modeWrite,
                            CStdioFileEx::modeCreate | CStdioFileEx::modeNoTruncate | CStdioFileEx::modeWrite,
                            CStdioFileEx::modeReadWrite};
  for (const unsigned flags : opens) {
    // Rewritten for each mode, so every round starts from the same content and a change is traced
    // to its own flags.
    WriteText(victim, "mine\n");
    CStdioFileEx f;
    std::string error;
    EXPECT_FALSE(f.Open(link, flags, &error)) << flags;
    EXPECT_EQ(error, "refusing to write through " + link +
                         ": a symbolic link of another user in a folder that others may write");
    f.Close();
    EXPECT_EQ(ReadText(victim), "mine\n") << flags;
  }
}

// A named pipe, a device or a file without end opened as a table file:
// refused at once with the reason, text or binary.
TEST(StdioFileEx, WhatIsNoFileIsRefusedAtOnce) {
  TempDir dir;
  for (const auto& c : MakeUnreadableFiles(dir.Path(), "table", ".csv")) {
    for (const unsigned type : {CStdioFileEx::typeText, CStdioFileEx::typeBinary}) {
      SCOPED_TRACE(std::string(c.kind) + (type == CStdioFileEx::typeText ? " text" : " binary"));
      CStdioFileEx file;
      std::string error;
      // Starts as true so that a refusal has to be reported by Open itself.
      bool opened = true;
      // A file whose size says nothing of its end opens, and stops at the bound.
      EXPECT_LT(TimeRead([&] {
                  opened = file.Open(c.path, CStdioFileEx::modeRead | type, &error);
                  std::string line;
                  // Reading is timed together with opening, since the endless file opens and only
                  // the read can stop it.
                  while (opened && file.ReadString(line)) {
                  }
                }),
                kRefusalBound);
      EXPECT_EQ(opened, std::string(c.kind) == "endless");
      // When Open succeeded, the reason comes from the failed read and must begin with the same
      // words as a refusal by Open.
      if (opened) error = file.GetError();
      // rfind with position 0 matches only at the start, so the message may carry more text after
      // the reason.
      EXPECT_EQ(error.rfind("cannot open " + c.path + ": " + c.why, 0), 0u) << error;
    }
  }
}
