// When the exchange file waits to be written: a project taken from a
// controller tool's exchange folder (its BLXProj.ini named) that the user
// then changes. Projects without an exchange file never ask; the import and
// a write of the file clear the flag; closing asks (UI text 218) and OK
// writes the file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "brellix/core/shell/save_question.h"
#include "support/exchange_fixture.h"

namespace blxtest {
namespace {

using namespace blx;

using ExchangePendingTest = ExchangeFixture;

struct Change {
  const char* what;
  std::function<void(CBrellixDoc&, RecordingDialogs&)> run;
};

const Change kChanges[] = {
    {"add a module", [](CBrellixDoc& d, RecordingDialogs&) { d.Parts().edits.AddModule(); }},
    {"add a group list", [](CBrellixDoc& d, RecordingDialogs&) { d.Parts().edits.AddGroupList(); }},
    {"add an item set", [](CBrellixDoc& d, RecordingDialogs&) { d.Parts().edits.AddModbusAdvance(); }},
    {"delete a module",
     [](CBrellixDoc& d, RecordingDialogs&) {
       d.Parts().edits.AddModule();
       d.SetExchangePending(false);  // only the delete counts here
       d.Parts().records.Modules().Delete(d.Parts().records.Modules().Count() - 1);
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
  ASSERT_NE(ReadText(exchange).find("ProjectName=Untitled\r\n"), std::string::npos);
  dialogs.projectInformation.push_back({"Line 4", "Press shop"});
  doc->OnProjectInfo();
  notifier.log.clear();
  // Cancel keeps the project and the file as they were.
  notifier.answers.push_back(Notifier::Answer::kCancel);
  EXPECT_FALSE(doc->OnCloseDocument());
  EXPECT_EQ(notifier.log, (std::vector<std::string>{"ask 218"}));
  EXPECT_NE(ReadText(exchange).find("ProjectName=Untitled\r\n"), std::string::npos);
  EXPECT_TRUE(doc->ExchangePending());
  // OK writes the new name into the exchange file, then the project closes.
  notifier.answers.push_back(Notifier::Answer::kOk);
  EXPECT_TRUE(doc->OnCloseDocument());
  EXPECT_NE(ReadText(exchange).find("ProjectName=Line 4\r\n"), std::string::npos) << ReadText(exchange);
  EXPECT_NE(ReadText(exchange).find("ProjectDescr=Press shop\r\n"), std::string::npos);
  EXPECT_FALSE(doc->ExchangePending());
  // Nothing changed since: no question.
  notifier.log.clear();
  EXPECT_TRUE(doc->OnCloseDocument());
  EXPECT_TRUE(notifier.log.empty());
}

// The exchange folder's project goes by the name its BLXProj.ini holds and
// belongs to that file: each way of closing it that writes the file (OK to
// the project's own close question, Yes to the main window's, Yes to the
// save question) writes BLXProj.ini in the tool's folder, asks for no file
// and leaves nothing to ask about afterwards.
TEST_F(ExchangePendingTest, TheExchangeFoldersProjectIsSavedIntoItsExchangeFile) {
  bool chooserAsked = false, projectFileWritten = false;
  const auto choose = [&] {
    chooserAsked = true;
    return std::string("/must/not/be/asked.blx");
  };
  const auto writeFile = [&](const std::string&) { return projectFileWritten = true; };
  const std::vector<ExchangeWay> ways = ClosingWays([&](CBrellixDoc& d, DocumentName& name) {
    return name.Save(false, choose, writeFile, [&d] { return d.ExportProjectIni(); });
  });
  for (const ExchangeWay& w : ways) {
    SCOPED_TRACE(w.what);
    const std::string exchange = Folder() + "/BLXProj.ini";
    std::ofstream(exchange, std::ios::binary | std::ios::trunc)
        << "[PRJ_DATA]\r\nProjectName=Kesto line\r\nProjectDescr=Press shop\r\n";
    shell.documentNames.clear();
    auto doc = Imported();
    EXPECT_EQ(doc->ProjectName(), "Kesto line");
    ASSERT_EQ(shell.documentNames.size(), 1u);
    EXPECT_EQ(shell.documentNames[0].first, doc->ChildFrame());
    DocumentName name = shell.documentNames[0].second;
    EXPECT_EQ(name.Title(), "Kesto line");
    EXPECT_FALSE(name.HasFile());
    EXPECT_EQ(name.ExchangeFile(), exchange);
    // Save As, where it is offered, proposes the project's name in the tool's folder.
    EXPECT_EQ(name.SaveProposal("Kesto line"), Folder() + "/Kesto line.blx");

    doc->SetProjectDescription("Paint shop");
    doc->SetModifiedFlag();
    notifier.log.clear();
    chooserAsked = projectFileWritten = false;
    EXPECT_TRUE(w.close(*doc, name));
    EXPECT_EQ(notifier.log, w.asked);
    EXPECT_FALSE(chooserAsked);
    EXPECT_FALSE(projectFileWritten);
    EXPECT_NE(ReadText(exchange).find("ProjectName=Kesto line\r\nProjectDescr=Paint shop\r\n"), std::string::npos)
        << ReadText(exchange);
    // Written is saved: neither close question comes again.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_FALSE(doc->ExchangePending());
    EXPECT_FALSE(shell::NeedsSaveQuestion(doc->IsModified(), doc->MadeForJob(), false));
    EXPECT_EQ(name.Title(), "Kesto line");
  }
}

// A project saved to a project file since belongs to that file: writing the
// exchange file then leaves its changes to the file's own save.
TEST_F(ExchangePendingTest, AfterSaveAsTheProjectFileHoldsTheProject) {
  auto doc = Imported();
  ASSERT_TRUE(doc->OnSaveDocument(Folder() + "/Line.blx"));
  doc->Parts().edits.AddModule();
  EXPECT_TRUE(doc->WriteProjectIni());
  EXPECT_TRUE(doc->IsModified());
}

}  // namespace
}  // namespace blxtest

