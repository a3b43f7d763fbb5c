// When the exchange file waits to be written: a project taken from a
// controller tool's exchange folder (its BLXProj.ini named) that the user
// then changes. Projects without an exchange file never ask; the import and
// a write of the file clear the flag; closing asks (UI text 218) and OK
// writes the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "support/doc_fixture.h"

namespace blxtest {
namespace {

using namespace blx;

std::string ReadWhole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// One BLX slot in a 12-slot rack 1.
const char* const kToolHardware = "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=3\r\n";

class ExchangePendingTest : public DocFixture {
 protected:
  std::string Folder() {
    const std::string folder = TempPath("tool");
    std::filesystem::create_directories(folder);
    return folder;
  }
  // A document after the exchange-folder import of the tool's folder.
  std::unique_ptr<CBrellixDoc> Imported() {
    std::ofstream(Folder() + "/PLC_Hw.ini", std::ios::binary) << kToolHardware;
    auto doc = NewDoc();
    doc->ImportExchangeFiles(Folder(), "x");
    return doc;
  }
};

struct Change {
  const char* what;
  std::function<void(CBrellixDoc&, RecordingDialogs&)> run;
};

const Change kChanges[] = {
    {"add a module", [](CBrellixDoc& d, RecordingDialogs&) { d.AddModule(); }},
    {"add a group list", [](CBrellixDoc& d, RecordingDialogs&) { d.AddGroupList(); }},
    {"add an item set", [](CBrellixDoc& d, RecordingDialogs&) { d.AddModbusAdvance(); }},
    {"delete a module",
     [](CBrellixDoc& d, RecordingDialogs&) {
       d.AddModule();
       d.SetExchangePending(false);  // only the delete counts here
       d.DeleteModule(d.GetModuleCount() - 1);
     }},
    {"project information",
     [](CBrellixDoc& d, RecordingDialogs& dialogs) {
       dialogs.projectInformation.push_back({"Line 4", "Press shop"});
       d.OnProjectInfo();
     }},
    {"communication setting",
     [](CBrellixDoc& d, RecordingDialogs& dialogs) {
       CommSettingWords w{};
       w.CommType = 1;
       w.SlaveID = 1;
       w.AutoRetry = 3;
       w.Timeout = 1000;
       w.IPPort = 502;
       w.ComPortNum = 1;
       w.BaudRate = 19200;
       w.Format = 10;
       w.TransMode = 1;
       dialogs.commSettings.push_back(w);
       d.OnCommSettings();
     }},
};

TEST_F(ExchangePendingTest, ChangesAfterTheExchangeFolderImportWaitForTheExchangeFile) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.what);
    auto doc = Imported();
    EXPECT_FALSE(doc->ExchangePending());  // the import itself leaves nothing to write
    c.run(*doc, dialogs);
    EXPECT_TRUE(doc->ExchangePending());
    // Writing the exchange file settles it.
    EXPECT_TRUE(doc->WriteProjectIni());
    EXPECT_FALSE(doc->ExchangePending());
  }
}

TEST_F(ExchangePendingTest, AProjectWithoutAnExchangeFileNeverWaits) {
  for (const Change& c : kChanges) {
    SCOPED_TRACE(c.what);
    auto doc = NewDoc();
    c.run(*doc, dialogs);
    EXPECT_FALSE(doc->ExchangePending());
    notifier.log.clear();
    EXPECT_TRUE(doc->OnCloseDocument());
    EXPECT_TRUE(notifier.log.empty()) << notifier.log.front();
  }
}

TEST_F(ExchangePendingTest, ClosingAChangedProjectAsksAndOkWritesTheExchangeFile) {
  auto doc = Imported();
  const std::string exchange = Folder() + "/BLXProj.ini";
  ASSERT_NE(ReadWhole(exchange).find("ProjectName=Untitled\r\n"), std::string::npos);
  dialogs.projectInformation.push_back({"Line 4", "Press shop"});
  doc->OnProjectInfo();
  notifier.log.clear();
  // Cancel keeps the project and the file as they were.
  notifier.answers.push_back(Notifier::Answer::kCancel);
  EXPECT_FALSE(doc->OnCloseDocument());
  EXPECT_EQ(notifier.log, (std::vector<std::string>{"ask 218"}));
  EXPECT_NE(ReadWhole(exchange).find("ProjectName=Untitled\r\n"), std::string::npos);
  EXPECT_TRUE(doc->ExchangePending());
  // OK writes the new name into the exchange file, then the project closes.
  notifier.answers.push_back(Notifier::Answer::kOk);
  EXPECT_TRUE(doc->OnCloseDocument());
  EXPECT_NE(ReadWhole(exchange).find("ProjectName=Line 4\r\n"), std::string::npos) << ReadWhole(exchange);
  EXPECT_NE(ReadWhole(exchange).find("ProjectDescr=Press shop\r\n"), std::string::npos);
  EXPECT_FALSE(doc->ExchangePending());
  // Nothing changed since: no question.
  notifier.log.clear();
  EXPECT_TRUE(doc->OnCloseDocument());
  EXPECT_TRUE(notifier.log.empty());
}

}  // namespace
}  // namespace blxtest
