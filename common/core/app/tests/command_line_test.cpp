/*
 * Checks how a text is split into fields, then how a command line is reduced to such fields from a
 * raw line, an argument vector or the running process. The tables compare the return value, the
 * count and each field, and the command line tables also read one past the last field, which must
 * give an empty string. The last two cases depend on the process itself: one runs this program
 * again without arguments, the other compares with its real folder.
 */
#include "common/core/app/command_line.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "common/core/text/string_tokenizer.h"
#include "platform/paths.h"

// A separator at the end still opens a field, so "a,b," has three, yet an empty text has none
// rather than one empty field.
TEST(StringTokenizer, Splitting) {
  struct Case {
    const char* text;
    std::vector<std::string> fields;
  };
  const Case cases[] = {
      {"a,,b", {"a", "", "b"}},
      {"a,b,", {"a", "b", ""}},
      {",", {"", ""}},
      {"", {}},
      {"one", {"one"}},
  };
  CStringTokenizer t(",");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // Split returns the position where it stopped, here the text's length: 4 for "a,,b".
    EXPECT_EQ(t.Split(c.text), static_cast<int>(std::string(c.text).size()));
    ASSERT_EQ(t.GetCount(), static_cast<int>(c.fields.size()));
    for (int i = 0; i < t.GetCount(); ++i) EXPECT_EQ(t.GetField(i), c.fields[i]);
  }
}

// A shorter split must hide what a longer one left: after "a,b,c" and then "x", index 1 reads
// empty, not "b". Resplit works on the original text and not on the fields, so "1 2,3" on a blank
// gives "1" and "2,3" with its comma kept.
TEST(StringTokenizer, ResplitShowsOnlyNewFields) {
  CStringTokenizer t(",");
  t.Split("a,b,c");
  t.Split("x");
  EXPECT_EQ(t.GetCount(), 1);
  EXPECT_EQ(t.GetField(1), "");
  EXPECT_EQ(t.GetField(-1), "");
  t.Split("1 2,3");
  t.SetSeparator(" ");
  EXPECT_EQ(t.Resplit(), 2);
  EXPECT_EQ(t.GetField(1), "2,3");
}

TEST(StringTokenizer, EditingFields) {
  CStringTokenizer t(",");
  t.Split("a,b,c");
  t.Split("x,y");  // leaves a spare entry behind
  EXPECT_TRUE(t.SetField(1, "Y"));
  // Index 2 is refused although the first split had filled it, since only two fields count now.
  // AddField must then reuse that place, so Join gives three fields and no leftover "c".
  EXPECT_FALSE(t.SetField(2, "no"));
  t.AddField("z");
  EXPECT_EQ(t.Join(), "x,Y,z");
  t.Clear();
  EXPECT_EQ(t.GetCount(), 0);
  EXPECT_EQ(t.Join(), "");
  std::string token;
  // The result is the index of the separator that ended the token, or the text's length at the
  // end. The next call starts one past it: 2, then 3. A start beyond the end, such as 9, gives the
  // length 5 and an empty token.
  EXPECT_EQ(t.NextToken("ab,cd", 0, token), 2);
  EXPECT_EQ(token, "ab");
  EXPECT_EQ(t.NextToken("ab,cd", 3, token), 5);
  EXPECT_EQ(token, "cd");
  EXPECT_EQ(t.NextToken("ab,cd", 9, token), 5);
  EXPECT_EQ(token, "");
}

namespace {
struct LineCase {
  const char* app;
  const char* line;
  const char* separator;
  bool parsed;
  std::vector<std::string> fields;
};
}  // namespace

// After a quoted program path these cases accept one bare word or one quoted text; two bare words,
// no argument at all, or an unquoted path fail. The outer quotes are dropped before the separator
// applies, so "1028 0 2" yields three fields.
TEST(CommandLine, FindsTheArgumentText) {
  const LineCase cases[] = {
      {"Brellix", "\"/opt/q/Brellix\" \"1028 0 2\"", " ", true, {"1028", "0", "2"}},
      {"Quorvin", "\"/opt/q/Quorvin\" 1033,0,1,192.168.0.5,KQ-40", " ", true,
       {"1033,0,1,192.168.0.5,KQ-40"}},
      {"Quorvin", "\"/opt/q/Quorvin\" 1033,0,1,192.168.0.5,KQ-40", ",", true,
       {"1033", "0", "1", "192.168.0.5", "KQ-40"}},
      {"Quorvin", "/opt/q/Quorvin 1033", " ", false, {}},
      {"Quorvin", "\"/opt/q/Quorvin\" one two", " ", false, {}},
      {"Quorvin", "\"/opt/q/Quorvin\"", " ", false, {}},
      {"Quorvin", "\"/opt/q/QUORVIN\" \"a b\"", " ", true, {"a", "b"}},
      // A program file of another name: the quote rule still finds the text.
      {"Quorvin", "\"/opt/q/other\" \"x y\"", " ", true, {"x", "y"}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.line);
    CCommandLine cl;
    cl.SetAppName(c.app);
    cl.SetSeparator(c.separator);
    EXPECT_EQ(cl.ParseText(c.line), c.parsed);
    ASSERT_EQ(cl.GetArgCount(), static_cast<int>(c.fields.size()));
    for (int i = 0; i < cl.GetArgCount(); ++i) EXPECT_EQ(cl.GetField(i), c.fields[i]);
    EXPECT_EQ(cl.GetField(cl.GetArgCount()), "");
  }
}

TEST(CommandLine, AnArgumentVectorIsJoinedByOneBlankThenSplit) {
  struct ArgsCase {
    // The joining blank does not depend on the separator: {"a,,b", "c"} becomes "a,,b c", and on a
    // comma its last field is "b c". No arguments and a single empty one both join to an empty
    // text, which counts as not parsed.
    std::vector<std::string> args;
    std::string separator;
    bool parsed;
    std::vector<std::string> fields;
  };
  const ArgsCase cases[] = {
      // The project tool's start: one element or three give the same fields.
      {{"1028 0 2"}, " ", true, {"1028", "0", "2"}},
      {{"1028", "0", "2"}, " ", true, {"1028", "0", "2"}},
      // The host's comma form is one field on a blank.
      {{"1033,0,1,192.168.0.5,KQ-40"}, " ", true, {"1033,0,1,192.168.0.5,KQ-40"}},
      // The tokenizer's rules: empty fields between and after separators.
      {{"a", "", "b"}, " ", true, {"a", "", "b"}},
      {{"a,,b", "c"}, ",", true, {"a", "", "b c"}},
      {{"x "}, " ", true, {"x", ""}},
      {{}, " ", false, {}},
      {{""}, " ", false, {}},
  };
  for (const ArgsCase& c : cases) {
    CCommandLine cl;
    cl.SetSeparator(c.separator);
    EXPECT_EQ(cl.ParseArguments(c.args), c.parsed);
    ASSERT_EQ(cl.GetArgCount(), static_cast<int>(c.fields.size()));
    for (int i = 0; i < cl.GetArgCount(); ++i) EXPECT_EQ(cl.GetField(i), c.fields[i]);
    EXPECT_EQ(cl.GetField(cl.GetArgCount()), "");
  }
}

TEST(CommandLine, AFailedParseLeavesNoFieldsOfAnEarlierOne) {
  CCommandLine cl;
  cl.SetSeparator(" ");
  // This parse has to succeed first, or the empty result below would prove nothing.
  ASSERT_TRUE(cl.ParseArguments({"a b c"}));
  EXPECT_FALSE(cl.ParseArguments({}));
  EXPECT_EQ(cl.GetArgCount(), 0);
  EXPECT_EQ(cl.GetField(0), "");
}

TEST(CommandLine, ParsesThisProcess) {
  // In a process started without arguments: ctest gives each case its
  // filter, so this program runs again with none, the case chosen through
  // the environment.
  if (std::getenv("QRV_COMMAND_LINE_CHILD")) {
    CCommandLine cl;
    cl.SetSeparator(" ");
    EXPECT_FALSE(cl.Parse());
    EXPECT_EQ(cl.GetArgCount(), 0);
    return;
  }
  const pid_t pid = fork();
  if (pid == 0) {
    // Both settings travel in the environment because an argument would spoil the case: the first
    // selects the branch above, the second limits the new process to this test.
    setenv("QRV_COMMAND_LINE_CHILD", "1", 1);
    setenv("GTEST_FILTER", "CommandLine.ParsesThisProcess", 1);
    execl("/proc/self/exe", "common_core_app_tests", static_cast<char*>(nullptr));
    // Reached only when execl fails; the parent then sees a status other than 0.
    _exit(127);
  }
  int status = -1;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the case failed without arguments";
}

// The prefix comes from the running executable, so the folder named in the parsed line must not
// show up in it.
TEST(CommandLine, ProgramPrefixIsTheRealFolder) {
  CCommandLine cl;
  cl.SetSeparator(" ");
  cl.SetAppName("Quorvin");
  cl.ParseText("\"/somewhere/else/Quorvin\" \"1 2\"");
  EXPECT_EQ(cl.GetProgramPrefix(), platform::ProgramFolder() + "/");
}
