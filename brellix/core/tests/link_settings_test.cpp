// The link settings on a project's link parameters alone: Brellix.ini's
// [CommConf] block read and written, the serial format codes and the link
// of the manager's route.
#include <gtest/gtest.h>

#include <sys/inotify.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>

#include "brellix/core/link_settings.h"
#include "brellix/core/recording_services.h"
#include "platform/tests/temp_dir.h"
#include "support/device_transfers.h"

namespace blxtest {
namespace {

using namespace blx;

// One project's link parameters with their settings, read from Brellix.ini
// as a new project reads them.
class LinkProject {
 public:
  LinkProject(ShellServices& shell, LinkPorts& ports, Notifier& notifier) : m_links(m_comm, shell, ports, notifier) {
    m_links.LoadCommSettings();
  }

  CommParam& CommParams() { return m_comm; }
  int Family() const { return m_comm[kPLCSeries]; }
  LinkSettings& Links() { return m_links; }

 private:
  CommParam m_comm{};
  LinkSettings m_links;
};

// The Config/ folder in a temporary folder (no Brellix.ini unless a test
// writes one) and links that open without a port.
class LinkSettingsTest : public ::testing::Test {
 protected:
  LinkSettingsTest() { shell.configFolder = m_temp.File("Config"); }

  // A new project's link settings; the family set in Brellix.ini's PLCSeries when given.
  std::unique_ptr<LinkProject> NewProject(int family = -1) {
    if (family >= 0) {
      std::filesystem::create_directories(shell.configFolder);
      std::ofstream(shell.configFolder + "/Brellix.ini") << "[CommConf]\nPLCSeries=" << family << "\n";
    }
    return std::make_unique<LinkProject>(shell, ports, notifier);
  }

  TempDir m_temp;
  RecordingNotifier notifier;
  RecordingShell shell;
  FakePorts ports;
};

TEST_F(LinkSettingsTest, LinkSettingsFile) {
  auto defaults = NewProject();
  const CommParam& c = defaults->CommParams();
  EXPECT_EQ(c[kCommType], 0);
  EXPECT_EQ(c[kTimeout], 10);
  EXPECT_EQ(c[kFormat], 8);
  EXPECT_EQ(c[kTCPDelay], 20);
  EXPECT_EQ(c[kPLCSeries], 0);

  defaults->CommParams()[kIPAddr] = static_cast<std::int32_t>(0xC0A80105u);  // 192.168.1.5
  defaults->CommParams()[kPLCSeries] = 1;
  defaults->Links().SaveCommSettings();
  std::ifstream in(shell.configFolder + "/Brellix.ini");
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(text.find("IPAddr=-1062731515"), std::string::npos);
  EXPECT_EQ(text.find("PLCSeries"), std::string::npos);
  EXPECT_EQ(text.find("TCPDelay"), std::string::npos);
  auto reread = NewProject();
  EXPECT_EQ(static_cast<std::uint32_t>(reread->CommParams()[kIPAddr]), 0xC0A80105u);
  EXPECT_EQ(reread->Family(), 0);
}

// The settings of the Communication Setting dialog reach the file in one
// rewrite: a reader never meets half of them. Counted as the renames that
// put a new Brellix.ini in place and the writes into the file under its own
// name (a writer may close its renamed file only after the rename, which is
// no write).
TEST_F(LinkSettingsTest, LinkSettingsAreWrittenInOneRewrite) {
  auto project = NewProject();
  project->Links().SaveCommSettings();  // the file exists; the counted write changes it
  const int watch = inotify_init1(IN_NONBLOCK);
  ASSERT_GE(watch, 0);
  ASSERT_GE(inotify_add_watch(watch, shell.configFolder.c_str(), IN_MOVED_TO | IN_MODIFY), 0);
  for (int k = 0; k < static_cast<int>(project->CommParams().size()); ++k) project->CommParams()[static_cast<std::size_t>(k)] += 1;
  project->Links().SaveCommSettings();
  int replaced = 0;
  alignas(inotify_event) char buffer[16384];
  for (ssize_t n; (n = read(watch, buffer, sizeof buffer)) > 0;) {
    for (char* p = buffer; p < buffer + n;) {
      const auto* e = reinterpret_cast<const inotify_event*>(p);
      if (e->len > 0 && std::strcmp(e->name, "Brellix.ini") == 0) ++replaced;
      p += sizeof(inotify_event) + e->len;
    }
  }
  close(watch);
  EXPECT_EQ(replaced, 1);
  auto reread = NewProject();
  EXPECT_EQ(reread->CommParams()[kTimeout], 11);
  EXPECT_EQ(reread->CommParams()[kIPPort], 503);
}

TEST_F(LinkSettingsTest, SerialFormatCodes) {
  auto project = NewProject();
  const int table[][4] = {{0, 7, 2, 1}, {5, 7, 0, 2}, {6, 8, 2, 1}, {9, 8, 1, 2}, {11, 8, 0, 2}, {12, 7, 2, 1}, {-1, 7, 2, 1}};
  for (const auto& row : table) {
    project->CommParams()[kFormat] = row[0];
    int bits = 0, parity = 0, stop = 0;
    project->Links().DecodeSerialFormat(bits, parity, stop);
    EXPECT_EQ(bits, row[1]) << row[0];
    EXPECT_EQ(parity, row[2]) << row[0];
    EXPECT_EQ(stop, row[3]) << row[0];
  }
}

TEST_F(LinkSettingsTest, ManagerThatDoesNotAnswerShowsSixteen) {
  auto project = NewProject(kOrunel);
  EXPECT_EQ(project->Links().OpenLink(), -1);
  shell.talvexPort = 47000;
  ports.failTcp = true;
  EXPECT_EQ(project->Links().OpenLink(), -1);
  EXPECT_EQ(notifier.MessageIds(), (std::vector<int>{16, 16}));
}

}  // namespace
}  // namespace blxtest
