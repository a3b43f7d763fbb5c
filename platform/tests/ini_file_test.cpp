/*
 * Checks the INI functions by the values they read and by the whole text they leave, byte for
 * byte. Names are matched without regard to case, the first match wins, and a write keeps the
 * comments, line endings and file mode it finds. A write reaches the file at once unless an
 * IniWriteBatch is alive; then it is held back, reads already see it, and Commit rewrites the
 * file. Two forked processes play concurrent writers.
 */
#include "platform/ini_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "temp_dir.h"

using namespace platform;

TEST(IniFile, ReadsWithPlatformRules) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteText(path,
            "; comment\r\n"
            "stray=before any section\r\n"
            "[First]\r\n"
            "  Name  =  spaced value  \r\n"
            "name=second wins never\r\n"
            "quoted=\"  in quotes  \"\r\n"
            "single='x'\r\n"
            "half=\"open\r\n"
            "empty=\r\n"
            "noequals\r\n"
            "[broken\r\n"
            "after=still First\r\n"
            "[ second ]\r\n"
            "k=1\r\n"
            "[FIRST]\r\n"
            "late=ignored, first section wins\r\n");
  // Spaces around name and value are cut, and the first of two equal names is the one read.
  EXPECT_EQ(IniRead(path, "first", "NAME"), "spaced value");
  // A matching pair of quotes is removed and the spaces inside it stay; a quote without its
  // partner, as in half, belongs to the value.
  EXPECT_EQ(IniRead(path, "First", "quoted"), "  in quotes  ");
  EXPECT_EQ(IniRead(path, "First", "single"), "x");
  EXPECT_EQ(IniRead(path, "First", "half"), "\"open");
  // An empty value is not a missing key: empty= gives "", while a line without an equals sign
  // gives nullopt.
  EXPECT_EQ(IniRead(path, "First", "empty"), "");
  EXPECT_EQ(IniRead(path, "First", "noequals"), std::nullopt);
  // [broken has no closing bracket, so it opens no section and First goes on after it.
  EXPECT_EQ(IniRead(path, "First", "after"), "still First");
  EXPECT_EQ(IniRead(path, "Second", "k"), "1");
  // [FIRST] names the same section again, but only the first block is searched, and the list of
  // names below shows it once.
  EXPECT_EQ(IniRead(path, "First", "late"), std::nullopt);
  EXPECT_EQ(IniRead(path, "Missing", "k"), std::nullopt);
  EXPECT_EQ(IniGetString(path, "First", "nope", "def"), "def");
  EXPECT_EQ(IniSectionNames(path), (std::vector<std::string>{"First", "second"}));
  // The lines keep their quotes, repeated names and text without an equals sign. IniSectionValues
  // below removes the quotes and drops the two lines that have no equals sign.
  EXPECT_EQ(IniSectionLines(path, "first"),
            (std::vector<std::string>{"Name  =  spaced value", "name=second wins never",
                                      "quoted=\"  in quotes  \"", "single='x'", "half=\"open",
                                      "empty=", "noequals", "[broken", "after=still First"}));
  using Values = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(IniSectionValues(path, "FIRST"),
            (Values{{"Name", "spaced value"}, {"name", "second wins never"},
                    {"quoted", "  in quotes  "}, {"single", "x"}, {"half", "\"open"},
                    {"empty", ""}, {"after", "still First"}}));
  EXPECT_TRUE(IniSectionValues(path, "Missing").empty());
}

TEST(IniFile, MissingFileReadsEmpty) {
  TempDir dir;
  const std::string path = dir.File("none.ini");
  EXPECT_EQ(IniRead(path, "s", "k"), std::nullopt);
  EXPECT_TRUE(IniSectionNames(path).empty());
  EXPECT_TRUE(IniSectionLines(path, "s").empty());
}

TEST(IniFile, WriteKeepsOtherLinesByteForByte) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  const std::string original =
      "; keep me\r\n[A]\r\nx = 1 ; not a comment\r\nKey=old\r\n\r\n[B]\r\ny=2";
  WriteText(path, original);
  ASSERT_TRUE(IniWriteString(path, "a", "KEY", "new"));
  // The line keeps the file's own spelling, Key, although the call said KEY.
  EXPECT_EQ(ReadText(path), "; keep me\r\n[A]\r\nx = 1 ; not a comment\r\nKey=new\r\n\r\n[B]\r\ny=2");
  ASSERT_TRUE(IniWriteString(path, "A", "added", "3"));
  // A new key goes behind the last line of its section that is not blank, so the blank line before
  // [B] stays in place.
  EXPECT_EQ(ReadText(path),
            "; keep me\r\n[A]\r\nx = 1 ; not a comment\r\nKey=new\r\nadded=3\r\n\r\n[B]\r\ny=2");
  ASSERT_TRUE(IniWriteString(path, "B", "z", "4"));
  ASSERT_TRUE(IniWriteString(path, "C", "w", "5"));
  // y=2 had no line break after it; one is added in the file's own style before z=4. A section
  // that is not found is added at the end.
  EXPECT_EQ(ReadText(path),
            "; keep me\r\n[A]\r\nx = 1 ; not a comment\r\nKey=new\r\nadded=3\r\n\r\n"
            "[B]\r\ny=2\r\nz=4\r\n[C]\r\nw=5\r\n");
}

TEST(IniFile, NewFileUsesLfAndLfFilesStayLf) {
  TempDir dir;
  const std::string path = dir.File("new.ini");
  ASSERT_TRUE(IniWriteString(path, "S", "k", "v"));
  EXPECT_EQ(ReadText(path), "[S]\nk=v\n");
  ASSERT_TRUE(IniWriteString(path, "S", "k2", "v2"));
  EXPECT_EQ(ReadText(path), "[S]\nk=v\nk2=v2\n");
}

TEST(IniFile, DeleteKeyAndSection) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteText(path, "[A]\nk=1\nj=2\n[B]\nm=3\n[C]\nn=4\n");
  ASSERT_TRUE(IniDeleteKey(path, "a", "K"));
  // Deleting what is not there succeeds and changes nothing.
  ASSERT_TRUE(IniDeleteKey(path, "a", "missing"));
  ASSERT_TRUE(IniDeleteSection(path, "b"));
  ASSERT_TRUE(IniDeleteSection(path, "nothing"));
  EXPECT_EQ(ReadText(path), "[A]\nj=2\n[C]\nn=4\n");
}

TEST(IniFile, WriteSectionReplacesContent) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteText(path, "[A]\nk=1\nj=2\n\n[B]\nm=3\n");
  ASSERT_TRUE(IniWriteSection(path, "A", {"x=9"}));
  ASSERT_TRUE(IniWriteSection(path, "New", {"p=1", "q=2"}));
  EXPECT_EQ(ReadText(path), "[A]\nx=9\n\n[B]\nm=3\n[New]\np=1\nq=2\n");
  ASSERT_TRUE(IniWriteSection(path, "B", {}));
  EXPECT_EQ(IniRead(path, "B", "m"), std::nullopt);
  // An empty list clears the section but keeps its header, so A, B and New are still counted.
  EXPECT_EQ(IniSectionNames(path).size(), 3u);
}

TEST(IniFile, RefusesTextThatWouldAddLines) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteText(path, "[A]\nk=1\n");
  // Each refused text would read back as something else: a line break starts a new line, ] ends
  // the header early, and = in a key moves the place where the value begins.
  EXPECT_FALSE(IniWriteString(path, "A", "k", "1\n[Evil]\nx=1"));
  EXPECT_FALSE(IniWriteString(path, "A]", "k", "1"));
  EXPECT_FALSE(IniWriteString(path, "A", "k=j", "1"));
  // ok=1 alone would do, but one bad line refuses the whole section.
  EXPECT_FALSE(IniWriteSection(path, "A", {"ok=1", "[Evil]"}));
  EXPECT_EQ(ReadText(path), "[A]\nk=1\n");
}

TEST(IniFile, UnwritableFolderFailsAndLeavesFile) {
  TempDir dir;
  const std::string path = dir.File("missing/a.ini");
  EXPECT_FALSE(IniWriteString(path, "A", "k", "1"));
  EXPECT_FALSE(FileExists(path));
}

TEST(IniFile, KeepsModeOfExistingFile) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteText(path, "[A]\n");
  ::chmod(path.c_str(), 0600);
  // A rewrite puts a new file in the old one's place, so the mode has to be carried over to it.
  ASSERT_TRUE(IniWriteString(path, "A", "k", "1"));
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
}

TEST(IniFile, TwoProcessesWritingTheirOwnKeysKeepEveryValue) {
  TempDir dir;
  const std::string path = dir.File("QRV.ini");
  constexpr int kKeys = 200;
  // Both children write to one section of a file that does not exist at first. A write replaces
  // the whole file, so unless reading and replacing are kept together, one process would put back
  // text from before the other's write and lose its key.
  pid_t children[2];
  for (int c = 0; c < 2; ++c) {
    children[c] = ::fork();
    ASSERT_GE(children[c], 0);
    if (children[c] == 0) {
      bool ok = true;
      for (int k = 0; k < kKeys; ++k) {
        // The call stands before && ok, so the later keys are still written after a failure.
        ok = IniWriteString(path, "Shared", std::string(1, static_cast<char>('A' + c)) + std::to_string(k),
                            std::to_string(k)) && ok;
      }
      ::_exit(ok ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  const auto values = IniSectionValues(path, "Shared");
  // 2 * 200 = 400 entries: a key written twice would show here as well as a lost one.
  EXPECT_EQ(values.size(), 2u * kKeys);
  for (int k = 0; k < kKeys; ++k) {
    EXPECT_EQ(IniRead(path, "Shared", "A" + std::to_string(k)), std::to_string(k));
    EXPECT_EQ(IniRead(path, "Shared", "B" + std::to_string(k)), std::to_string(k));
  }
}

TEST(IniFile, SeveralKeysInOneRewrite) {
  TempDir dir;
  const std::string path = dir.File("a.ini");
  WriteText(path, "[S]\r\nOld=1\r\nGone=2\r\n; note\r\n");
  // The pairs are set and the names in the last list deleted; one that is absent is no error. New
  // goes behind the comment, the last line of the section.
  ASSERT_TRUE(IniWriteStrings(path, "s", {{"old", "3"}, {"New", "4"}}, {"GONE", "absent"}));
  EXPECT_EQ(ReadText(path), "[S]\r\nOld=3\r\n; note\r\nNew=4\r\n");
  // One bad name writes nothing.
  EXPECT_FALSE(IniWriteStrings(path, "S", {{"Fine", "5"}, {"bad=name", "6"}}));
  EXPECT_EQ(ReadText(path), "[S]\r\nOld=3\r\n; note\r\nNew=4\r\n");
}

// Writes gathered by a batch leave the bytes the same writes one by one
// leave, reads in the batch see them, and the file is written once.
TEST(IniFile, ABatchLeavesWhatTheWritesOneByOneLeaveWithOneRewrite) {
  TempDir dir;
  const std::string start = "; kept\r\n[A]\r\nx = 1\r\n\r\n[B]\r\ny=2\r\nz=3\r\n";
  const std::string one = dir.File("one.ini"), batched = dir.File("batched.ini");
  WriteText(one, start);
  WriteText(batched, start);
  // The same calls run on both files, and later ones build on earlier ones: A is changed and then
  // deleted, B loses y and then gains w. The bad key has to be refused at once, in a batch too,
  // without stopping the calls after it.
  const auto writes = [](const std::string& path) {
    EXPECT_TRUE(IniWriteString(path, "A", "x", "10"));
    EXPECT_TRUE(IniWriteString(path, "C", "new", "v"));
    EXPECT_TRUE(IniDeleteKey(path, "B", "y"));
    EXPECT_TRUE(IniWriteSection(path, "D", {"a=1", "b=2"}));
    EXPECT_TRUE(IniDeleteSection(path, "A"));
    EXPECT_FALSE(IniWriteString(path, "E", "bad\nkey", "v"));
    EXPECT_TRUE(IniWriteStrings(path, "B", {{"z", "30"}, {"w", "4"}}));
  };
  writes(one);
  struct stat before {};
  ASSERT_EQ(::stat(batched.c_str(), &before), 0);
  {
    // The batch works by being alive: no call is handed the object, and the block ends it before
    // the two files are compared.
    IniWriteBatch batch;
    writes(batched);
    EXPECT_EQ(IniGetString(batched, "C", "new"), "v");
    EXPECT_EQ(IniSectionNames(batched), (std::vector<std::string>{"B", "C", "D"}));
    EXPECT_EQ(ReadText(batched), start) << "nothing written before the commit";
    std::string failed;
    EXPECT_TRUE(batch.Commit(&failed));
  }
  EXPECT_EQ(ReadText(batched), ReadText(one));
  struct stat after {};
  ASSERT_EQ(::stat(batched.c_str(), &after), 0);
  // A different inode shows that Commit put a new file in place of the old one.
  EXPECT_NE(after.st_ino, before.st_ino);
}

// A batch's file that cannot be written: Commit names it and its cause.
TEST(IniFile, ABatchThatCannotWriteNamesTheFile) {
  TempDir dir;
  const std::string path = dir.File("plant.ini");
  WriteText(path, "[S]\nK=1\n");
  ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
  IniWriteBatch batch;
  // Succeeds although the file is read-only, because in a batch the write is only noted; the
  // refusal comes from Commit.
  EXPECT_TRUE(IniWriteString(path, "S", "K", "2"));
  // Cleared after the write, so the reason checked below can come only from Commit.
  ClearWriteRefusal();
  std::string failed;
  EXPECT_FALSE(batch.Commit(&failed));
  EXPECT_EQ(failed, path);
  EXPECT_EQ(errno, EACCES);
  EXPECT_EQ(LastWriteRefusal(), "the file is read-only");
  EXPECT_EQ(ReadText(path), "[S]\nK=1\n");
}
