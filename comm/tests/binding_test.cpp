// Binding by name: the table order and the exact fatal texts.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "comm/library_binding.h"
#include "support/test_env.h"

namespace {

// The variable is tested first because a std::string must not be built from a null pointer.
std::string BinDir() { return std::getenv("QRV_BIN_DIR") ? std::getenv("QRV_BIN_DIR") : ""; }

// A name added to or taken from a table changes its count here; the names at chosen positions pin
// the order.
TEST(Binding, TablesHaveTheirNamesInOrder) {
  EXPECT_EQ(comm::ZentlinkNames(comm::ZentlinkBinding::Host).size(), 34u);
  EXPECT_EQ(comm::ZentlinkNames(comm::ZentlinkBinding::Module).size(), 20u);
  EXPECT_EQ(comm::ZentlinkNames(comm::ZentlinkBinding::Gateway).size(), 23u);
  EXPECT_EQ(comm::ZentlinkNames(comm::ZentlinkBinding::All).size(), 35u);
  const auto& finder = comm::ZentlinkNames(comm::ZentlinkBinding::BlxFinder);
  // ASSERT rather than EXPECT, as finder[16] below would read past the end of a shorter table.
  ASSERT_EQ(finder.size(), 27u);
  EXPECT_EQ(finder.front(), "OpenModbusSerial");
  EXPECT_EQ(finder[16], "OpenModbusTCPSocket");
  EXPECT_EQ(finder.back(), "GetSerializeData");
  EXPECT_EQ(comm::ZentlinkNames(comm::ZentlinkBinding::Host).front(), "OpenModbusSerial");
  EXPECT_EQ(comm::ZentlinkNames(comm::ZentlinkBinding::Module)[1], "OpenSerialEx");
  EXPECT_EQ(comm::HalvoNames(comm::HalvoBinding::Full).size(), 7u);
}

TEST(Binding, RealLibrariesBindEveryTable) {
  comm::SetLibraryFolderForTesting(BinDir());
  for (auto which : {comm::ZentlinkBinding::Host, comm::ZentlinkBinding::Module, comm::ZentlinkBinding::Gateway,
                     comm::ZentlinkBinding::BlxFinder, comm::ZentlinkBinding::All}) {
    std::string fatal;
    auto api = comm::BindZentlink(which, &fatal);
    ASSERT_TRUE(api) << fatal;
    // GetCommType is expected to be bound whichever table was asked for.
    EXPECT_TRUE(api->GetCommType);
  }
  std::string fatal;
  auto halvo = comm::BindHalvo(comm::HalvoBinding::Full, &fatal);
  ASSERT_TRUE(halvo) << fatal;
  EXPECT_TRUE(halvo->ResponseData);
}

// One way for binding to fail. When halvo is true the zentlink field is not read, so the Halvo
// rows fill it with Host.
struct FatalCase {
  const char* name;
  bool useStubs;  // false: an empty folder
  bool halvo;
  comm::ZentlinkBinding zentlink;
  const char* text;
};

class FatalText : public ::testing::TestWithParam<FatalCase> {};

// The caller's pattern: bind, and on failure show the text and end the
// process with a non-zero code. Run in a child so the exit is real.
TEST_P(FatalText, ChildEndsWithTheExactMessage) {
  const FatalCase& c = GetParam();
  commtest::TempDir empty;
  int pipeFd[2];
  ASSERT_EQ(pipe(pipeFd), 0);
  pid_t child = fork();
  if (child == 0) {
    // Set after the fork, so the parent's library folder stays as it was.
    comm::SetLibraryFolderForTesting(c.useStubs ? QRV_COMM_STUB_DIR : empty.Path());
    std::string fatal;
    bool bound = c.halvo ? comm::BindHalvo(comm::HalvoBinding::Full, &fatal).has_value()
                         : comm::BindZentlink(c.zentlink, &fatal).has_value();
    if (!bound) {
      (void)!write(pipeFd[1], fatal.data(), fatal.size());
      // _exit leaves without running exit handlers or flushing stdio buffers copied from the
      // parent, and no destructor of the test's objects runs in the child.
      _exit(comm::kBindingFailedExitCode);
    }
    _exit(0);
  }
  // The parent's own write end has to be closed, or the read loop below would wait for an end of
  // file that does not come.
  close(pipeFd[1]);
  std::string text;
  char buffer[256];
  ssize_t n;
  while ((n = read(pipeFd[0], buffer, sizeof buffer)) > 0) text.append(buffer, static_cast<std::size_t>(n));
  close(pipeFd[0]);
  int status = 0;
  // Waited for after the pipe is drained, so a child with a long text could not block on a full
  // pipe while the parent waits for it.
  waitpid(child, &status, 0);
  // A child killed by a signal fails here instead of passing as a non-zero exit.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_NE(WEXITSTATUS(status), 0);
  EXPECT_EQ(text, c.text);
}

// The punctuation is part of the check: the Host table's missing function ends in three
// exclamation marks, the Module table's and Halvo's in two.
INSTANTIATE_TEST_SUITE_P(
    Missing, FatalText,
    ::testing::Values(
        FatalCase{"NoZentlink", false, false, comm::ZentlinkBinding::Host, "Can't load Zentlink,\nProcess Terminate !!"},
        FatalCase{"NoHalvo", false, true, comm::ZentlinkBinding::Host, "Can't load Halvo,\nProcess Terminate !!"},
        FatalCase{"HostTableStopsAtTcpOpener", true, false, comm::ZentlinkBinding::Host,
                  "OpenModbusTCPSocket function not in Zentlink.dll !!!"},
        FatalCase{"ModuleTableStopsAtOpenSerialEx", true, false, comm::ZentlinkBinding::Module,
                  "OpenSerialEx function not in Zentlink.dll !!"},
        FatalCase{"HalvoStopsAtReadSelect", true, true, comm::ZentlinkBinding::Host,
                  "ReadSelect function not in Halvo.dll !!"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
