// The shipped catalogue against every place its texts are shown: each
// message and each UI text that reports an outcome, with the situations it
// is shown in (docs/brellix-catalogue.md has the same table). A text shown
// after a success never says it failed, one shown after a failure never
// says it is done, and the texts the program quotes stay as quoted.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string>
#include <vector>

#include "brellix/core/shell/catalogue.h"

namespace {

// Decides how strictly a text is judged. A success text must say it is done and must not sound
// failed; a failure text must only avoid saying done; a refusal or question must only avoid saying
// both at once.
enum class Kind { kSuccess, kFailure, kRefusal, kQuestion };

// One text with the outcome it reports. Messages and UI texts are looked up in separate sections,
// so an id names a text only together with the message flag.
struct Use {
  bool message;  // [MsgStr]; otherwise [UIStr]
  int id;
  Kind kind;
  const char* situations;
};

// A row has one kind for all its situations, so a text shown in a new place fits its row only if
// the outcome there is the same. The situations are not checked; they only appear in the trace of
// a failing row.
const Use kUses[] = {
    {true, 1, Kind::kFailure, "a serial link that does not open; the batch download's serial port"},
    {true, 4, Kind::kFailure, "no firmware version from the manager route; more than 682 history frames"},
    {true, 6, Kind::kRefusal, "add or paste into a group, item set or BACnet map that does not exist"},
    {true, 14, Kind::kRefusal, "a sequence entry, item row or BACnet row for a record that does not exist"},
    {true, 16, Kind::kFailure, "selection dialog query without a module or link; no manager port"},
    {true, 17, Kind::kSuccess, "the MODBUS Advance wizard's download wrote the module (both routes)"},
    {true, 18, Kind::kSuccess, "an upload stored the module; the COM history upload"},
    {true, 30, Kind::kFailure, "a TCP link that does not connect"},
    {true, 31, Kind::kFailure, "the MODBUS Advance wizard's download failed (both routes)"},
    {true, 32, Kind::kFailure,
     "a failed upload step; a failed controller-route firmware or status read (download check, module "
     "information); a failed COM history upload"},
    {true, 61, Kind::kSuccess, "COM history started"},
    {true, 62, Kind::kFailure, "COM history not started"},
    {true, 63, Kind::kSuccess, "COM history stopped"},
    {true, 64, Kind::kFailure, "COM history not stopped"},
    {true, 65, Kind::kFailure, "the Kesto group-list upload failed"},
    {true, 73, Kind::kFailure, "a file that is not a project"},
    {true, 74, Kind::kFailure, "a project file too old to open"},
    {true, 76, Kind::kSuccess, "the module's defaults restored"},
    {true, 78, Kind::kFailure, "the module's defaults not restored"},
    {true, 79, Kind::kFailure, "an import without [HW_CFG]; a rack selection without a rack"},
    {false, 164, Kind::kSuccess, "download report: group lists written"},
    {false, 184, Kind::kSuccess, "download report: module parameters written"},
    {false, 185, Kind::kSuccess, "download report: item set written"},
    {false, 186, Kind::kSuccess, "download report: sequence written"},
    {false, 194, Kind::kSuccess, "download report: BACnet map written"},
    {false, 167, Kind::kFailure, "download report: module parameters failed"},
    {false, 168, Kind::kFailure, "download report: item set failed"},
    {false, 169, Kind::kFailure, "download report: group lists failed"},
    {false, 170, Kind::kFailure, "download report: sequence failed"},
    {false, 195, Kind::kFailure, "download report: BACnet map failed"},
    {false, 171, Kind::kFailure, "download report: the Kesto link did not open"},
    {false, 210, Kind::kFailure, "download report: the module's firmware is older"},
    {false, 211, Kind::kFailure, "download report: the download stops there"},
    {false, 166, Kind::kRefusal, "download report: no module of the project at the position"},
    {false, 181, Kind::kRefusal, "download report: no item set for the port"},
    {false, 182, Kind::kRefusal, "download report: no group list for the module"},
    {false, 183, Kind::kRefusal, "download report: no sequence for the port"},
    {false, 193, Kind::kRefusal, "download report: no BACnet map for the module"},
    {false, 208, Kind::kRefusal, "download report of a BLX91; the Kesto selection dialog ticking a BLX91 with BACnet"},
    {false, 85, Kind::kQuestion, "the wizard's Save at a position a module uses"},
    {false, 165, Kind::kQuestion, "the wizard's Save at a port an item set uses"},
    {false, 86, Kind::kQuestion, "upload into a project that holds records"},
    {false, 218, Kind::kQuestion, "close of a project whose exchange file is pending"},
};

std::string Lower(std::string text) {
  // std::tolower is undefined for negative values other than EOF, and a plain char may be signed,
  // so bytes above 127 have to arrive as unsigned char.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Finds the words anywhere in the lowered text, so "fail" also matches "failed" and "failure"; a
// word added to the list must be lower case.
bool SaysFailed(const std::string& text) {
  const std::string t = Lower(text);
  for (const char* word : {"fail", "could not", "did not", "not answer", "cannot", "error"}) {
    if (t.find(word) != std::string::npos) return true;
  }
  return false;
}

bool SaysDone(const std::string& text) {
  const std::string t = Lower(text);
  // The verbs carry their "was" so that a negation does not match: "was not started" does not
  // contain "was started". The bare words match even when negated, so a failure text has to avoid
  // them: "was not written" counts as done.
  for (const char* word : {"done", "finished", "written", "was started", "was stopped", "was set back", "succeed"}) {
    if (t.find(word) != std::string::npos) return true;
  }
  return false;
}

// Loads the catalogue from the source tree named by QRV_SOURCE_DIR; when that is unset the path
// starts at the current directory, so the test must then run from the tree's root.
blx::shell::TextCatalogue Shipped() {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return blx::shell::TextCatalogue(std::string(root ? root : ".") + "/brellix/data/BLXUI.ini");
}

TEST(CatalogueUses, EveryTextFitsEveryPlaceItIsShown) {
  const blx::shell::TextCatalogue catalogue = Shipped();
  for (const Use& use : kUses) {
    const std::string text = use.message ? catalogue.RawMessage(use.id) : catalogue.RawUiText(use.id);
    SCOPED_TRACE((use.message ? "message " : "UI text ") + std::to_string(use.id) + " (" + use.situations + "): " + text);
    // An empty text contains no word and would pass the failure, refusal and question checks, so
    // it is stopped first. ASSERT ends the whole test, leaving the later rows unchecked.
    ASSERT_FALSE(text.empty());
    switch (use.kind) {
      case Kind::kSuccess:
        EXPECT_FALSE(SaysFailed(text));
        EXPECT_TRUE(SaysDone(text));
        break;
      case Kind::kFailure:
        // SaysFailed is not required, because message 4, "The module sent no usable answer.",
        // reports a failure without any of its words.
        EXPECT_FALSE(SaysDone(text));
        break;
      case Kind::kRefusal:
      case Kind::kQuestion:
        // Either word list alone is accepted; a refusal reading "cannot be done" would match both
        // and fail here.
        EXPECT_FALSE(SaysDone(text) && SaysFailed(text));
        break;
    }
  }
}

// Where one text follows both a success and a failure, or a check and a
// download, each wording is the one true in all of them.
TEST(CatalogueUses, SharedTextsAsWorded) {
  const blx::shell::TextCatalogue catalogue = Shipped();
  // The comparison is exact, so a new wording in BLXUI.ini needs the same change here, and it must
  // still pass the word checks of its row in kUses.
  EXPECT_EQ(catalogue.RawMessage(17), "The download has finished.");
  EXPECT_EQ(catalogue.RawMessage(32), "The module did not answer, or its answer could not be used; the link is closed.");
  EXPECT_EQ(catalogue.RawMessage(4), "The module sent no usable answer.");
  EXPECT_EQ(catalogue.RawMessage(6), "The group, item set or BACnet map to add to does not exist.");
  EXPECT_EQ(catalogue.RawMessage(14), "The sequence, item set or BACnet map does not exist.");
  // No rack: what this program can do about it, since File Import reads
  // project files only: the tool's start and the file it reads.
  EXPECT_EQ(catalogue.MessageText(79, " in /tool/Line.ini"),
            "No rack is configured in /tool/Line.ini. Brellix reads the racks and slots when the controller tool "
            "starts it on its project (start line: Brellix 1033 1 1 x x x x '<folder>/<name>'), from <name>.ini with "
            "its [HW_CFG] section beside the project file <name>.blx.");
  // The call above passes its insert with a leading blank of its own, so that without one the
  // sentence closes as "configured." with no gap before the full stop.
  EXPECT_EQ(catalogue.MessageText(79),
            "No rack is configured. Brellix reads the racks and slots when the controller tool starts it on its "
            "project (start line: Brellix 1033 1 1 x x x x '<folder>/<name>'), from <name>.ini with its [HW_CFG] "
            "section beside the project file <name>.blx.");
  // The table shows this text both in a download's report and when a module is ticked, so it must
  // hold before a download as well as after one.
  EXPECT_EQ(catalogue.RawUiText(208), "Note: this module type keeps no BACnet objects; a download writes none to it.");
  // Quoted by the program as it stands.
  EXPECT_EQ(catalogue.RawUiText(86), "Data exist, covery it");
}

}  // namespace
