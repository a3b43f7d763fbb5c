/*
 * Gives each test its own temporary folder and a set of recording services that point into it.
 * SetUp must run before anything is built, because the shell's folders come from it, and the
 * services hold pointers to fixture members, so projects must not outlive the fixture.
 */
#include "support/doc_fixture.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace blxtest {

void DocFixture::SetUp() {
  char pattern[] = "/tmp/blxtestXXXXXX";
  // mkdtemp writes the final name over the X characters, hence the writable array.
  m_dir = ::mkdtemp(pattern);
  shell.configFolder = m_dir + "/Config";
  shell.programFolder = m_dir;
}

void DocFixture::TearDown() { std::filesystem::remove_all(m_dir); }

blx::DocServices DocFixture::Services() {
  blx::DocServices s;
  s.notifier = &notifier;
  s.tree = &tree;
  s.shell = &shell;
  s.clipboard = &clipboard;
  s.routes = &transfers.routes;
  s.dialogs = &dialogs;
  return s;
}

std::string DocFixture::TempPath(const std::string& name) const { return m_dir + "/" + name; }

void DocFixture::WriteIni(const std::string& text) {
  // SetUp only names the Config folder; the stream would not create it.
  std::filesystem::create_directories(shell.configFolder);
  std::ofstream(shell.configFolder + "/Brellix.ini") << text;
}

std::unique_ptr<blx::CBrellixDoc> DocFixture::NewDoc(int family) {
  // A negative family writes nothing, so an ini the test wrote earlier stays in force.
  if (family >= 0) WriteIni("[CommConf]\nPLCSeries=" + std::to_string(family) + "\n");
  auto doc = std::make_unique<blx::CBrellixDoc>(Services());
  EXPECT_TRUE(doc->OnNewDocument());
  blx::SetActiveProjectDoc(doc.get());
  return doc;
}

std::unique_ptr<PartsProject> DocFixture::NewProject(int family) { return NewProject(family, Services()); }

std::unique_ptr<PartsProject> DocFixture::NewProject(int family, const blx::DocServices& s) {
  if (family >= 0) WriteIni("[CommConf]\nPLCSeries=" + std::to_string(family) + "\n");
  return std::make_unique<PartsProject>(s, family);
}

}  // namespace blxtest
