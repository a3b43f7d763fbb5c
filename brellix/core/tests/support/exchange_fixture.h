// The exchange tests' ground: a document fixture with a controller tool's
// exchange folder, "tool" in the test's temporary folder, made for each
// test.
#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/shell/save_question.h"
#include "platform/tests/temp_dir.h"
#include "support/doc_fixture.h"

namespace blxtest {

// One BLX slot in a 12-slot rack 1.
inline constexpr const char* kOneSlotHardware =
    "[HW_CFG]\r\nRACK_ID1=0\r\n[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=3\r\n";

// A way the user writes the exchange file of a changed project, with the
// questions asked on the way.
struct ExchangeWay {
  const char* what;
  std::function<bool(blx::CBrellixDoc&, blx::DocumentName&)> close;
  std::vector<std::string> asked;
};

class ExchangeFixture : public DocFixture {
 protected:
  void SetUp() override {
    DocFixture::SetUp();
    std::filesystem::create_directories(Folder());
  }

  // Paths only: a test may replace the folder or its files.
  std::string Folder() const { return TempPath("tool"); }
  std::string Hardware() const { return Folder() + "/PLC_Hw.ini"; }
  std::string Exchange() const { return Folder() + "/BLXProj.ini"; }

  // The tool's hardware file, in a folder made again when a test removed it.
  void WriteHardware(const std::string& text) {
    std::filesystem::create_directories(Folder());
    WriteText(Hardware(), text);
  }
  // A document after the exchange-folder import of the folder with one BLX
  // slot, and with the given BLXProj.ini (else the import writes its
  // default).
  std::unique_ptr<blx::CBrellixDoc> Imported(const std::string& exchange = {}) {
    WriteHardware(kOneSlotHardware);
    if (!exchange.empty()) WriteText(Exchange(), exchange);
    auto doc = NewDoc();
    doc->ImportExchangeFiles(Folder(), "x");
    return doc;
  }

  // The ways of closing a project that write its exchange file: OK to the
  // project's own close question, Yes to the main window's, Yes to the save
  // question. save: the project's save (File Save) that the last one runs.
  std::vector<ExchangeWay> ClosingWays(std::function<bool(blx::CBrellixDoc&, blx::DocumentName&)> save) {
    return {
        {"OK to the project's close question",
         [this](blx::CBrellixDoc& d, blx::DocumentName&) {
           notifier.answers.push_back(blx::Notifier::Answer::kOk);
           return d.OnCloseDocument();
         },
         {"ask 218"}},
        {"Yes to the main window's close question",
         [](blx::CBrellixDoc& d, blx::DocumentName&) { return d.ExportProjectIni(); }, {}},
        {"Yes to the save question",
         [this, save](blx::CBrellixDoc& d, blx::DocumentName& name) {
           notifier.answers.push_back(blx::Notifier::Answer::kYes);
           return blx::shell::SaveModified(notifier, d.IsModified(), name.Title(), [&] { return save(d, name); });
         },
         {"ask-text Save changes to Kesto line?"}},
    };
  }
};

}  // namespace blxtest
