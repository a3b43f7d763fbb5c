// Writes that fail are told, and lose nothing: the exchange folder's
// BLXProj.ini (each way of saving or closing the project that writes it,
// and the import that gives it its defaults) and Brellix.ini. Every failure here holds for root too: a folder replaced by
// a file, a file replaced by a folder; a folder read-only to its user only
// when the tests do not run as root.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/exchange_fixture.h"

namespace blxtest {
namespace {

using namespace blx;

const char* const kExchange = "[PRJ_DATA]\r\nProjectName=Kesto line\r\nProjectDescr=Press shop\r\n";

// How the exchange folder stops taking writes, and how it takes them again.
struct Blocker {
  const char* what;
  const char* reason;
  std::function<void(const std::string& folder)> block;
  std::function<void(const std::string& folder)> unblock;
  bool needsNonRoot = false;
};

const Blocker kBlockers[] = {
    {"the folder replaced by a file", "Not a directory",
     [](const std::string& f) {
       std::filesystem::rename(f, f + ".away");
       std::ofstream(f) << "a file now";
     },
     [](const std::string& f) {
       std::filesystem::remove(f);
       std::filesystem::rename(f + ".away", f);
     }},
    {"BLXProj.ini replaced by a folder", "Is a directory",
     [](const std::string& f) {
       std::filesystem::rename(f + "/BLXProj.ini", f + "/BLXProj.away");
       std::filesystem::create_directory(f + "/BLXProj.ini");
     },
     [](const std::string& f) {
       std::filesystem::remove(f + "/BLXProj.ini");
       std::filesystem::rename(f + "/BLXProj.away", f + "/BLXProj.ini");
     }},
    {"the folder made read-only by its owner", "Permission denied",
     [](const std::string& f) { ::chmod(f.c_str(), 0555); }, [](const std::string& f) { ::chmod(f.c_str(), 0755); },
     true},
};

class ExchangeWriteFailureTest : public ExchangeFixture {
 protected:
  std::unique_ptr<CBrellixDoc> Imported() { return ExchangeFixture::Imported(kExchange); }
  std::string Failed(const std::string& path, const char* reason) {
    return "write-failed Could not write \"" + path + "\": " + reason + ".";
  }
};

// Each way that writes the exchange file of a changed project: a failed
// write is one box naming the file; the project stays open, changed and
// still waiting for the file, and the next try, once the folder takes
// writes again, writes the change.
TEST_F(ExchangeWriteFailureTest, AFailedExchangeWriteIsToldAndKeepsTheProject) {
  const auto noChooser = [] { return std::string("/must/not/be/asked.blx"); };
  const auto noProjectFile = [](const std::string&) { return false; };
  const auto fileSave = [&](CBrellixDoc& d, DocumentName& name) {
    return name.Save(false, noChooser, noProjectFile, [&d] { return d.ExportProjectIni(); });
  };
  // The closes that write it, and File Save itself.
  std::vector<ExchangeWay> ways = ClosingWays(fileSave);
  ways.insert(ways.begin() + 2, ExchangeWay{"File Save", fileSave, {}});
  for (const Blocker& b : kBlockers) {
    if (b.needsNonRoot && ::geteuid() == 0) continue;  // root writes into a read-only folder
    for (const ExchangeWay& w : ways) {
      SCOPED_TRACE(std::string(b.what) + ", " + w.what);
      std::filesystem::remove_all(Folder());
      shell.documentNames.clear();
      auto doc = Imported();
      ASSERT_EQ(shell.documentNames.size(), 1u);
      DocumentName name = shell.documentNames[0].second;
      doc->SetProjectDescription("Paint shop");
      doc->SetModifiedFlag();
      ASSERT_TRUE(doc->ExchangePending());
      const std::string before = ReadText(Exchange());

      b.block(Folder());
      notifier.log.clear();
      EXPECT_FALSE(w.close(*doc, name));
      std::vector<std::string> told = w.asked;
      told.push_back(Failed(Exchange(), b.reason));
      EXPECT_EQ(notifier.log, told);
      EXPECT_TRUE(doc->IsModified());
      EXPECT_TRUE(doc->ExchangePending());
      EXPECT_EQ(name.ExchangeFile(), Exchange());

      b.unblock(Folder());
      EXPECT_EQ(ReadText(Exchange()), before);
      notifier.log.clear();
      EXPECT_TRUE(w.close(*doc, name));
      EXPECT_EQ(notifier.log, w.asked);
      EXPECT_NE(ReadText(Exchange()).find("ProjectDescr=Paint shop\r\n"), std::string::npos) << ReadText(Exchange());
      EXPECT_FALSE(doc->IsModified());
      EXPECT_FALSE(doc->ExchangePending());
    }
  }
}

// The import gives a folder without BLXProj.ini the file's default text:
// when that cannot be written the import still reads what there is, and
// says once, after it, which file it could not write.
TEST_F(ExchangeWriteFailureTest, AnImportThatCannotWriteTheDefaultsSaysSoOnce) {
  WriteHardware(kOneSlotHardware);
  std::filesystem::create_directory(Exchange());  // a folder where the file would go
  auto doc = NewDoc();
  notifier.log.clear();
  doc->ImportExchangeFiles(Folder(), "x");
  EXPECT_EQ(notifier.log, (std::vector<std::string>{Failed(Exchange(), "Is a directory")}));
  EXPECT_TRUE(std::filesystem::is_directory(Exchange()));
}

// Brellix.ini takes the link settings after the dialog's OK.
TEST_F(ExchangeWriteFailureTest, LinkSettingsThatCannotBeStoredAreTold) {
  std::ofstream(TempPath("plain")) << "a file, not a folder";
  shell.configFolder = TempPath("plain") + "/Config";
  auto doc = NewDoc();
  CommSettingWords w{};
  w.CommType = 1;
  w.Timeout = 500;
  w.IPPort = 502;
  w.BaudRate = 9600;
  dialogs.commSettings.push_back(w);
  notifier.log.clear();
  doc->OnCommSettings();
  EXPECT_EQ(notifier.log, (std::vector<std::string>{Failed(shell.configFolder + "/Brellix.ini", "Not a directory")}));
  EXPECT_EQ(doc->Parts().records.comm[kTimeout], 500);  // the project keeps what was chosen
  EXPECT_FALSE(doc->Parts().links.SaveCommSettings());
}

}  // namespace
}  // namespace blxtest
