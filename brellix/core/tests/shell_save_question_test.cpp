/*
 * Checks when a closing project asks whether to save, and what each answer leads to. SaveModified
 * gets a notifier, the modified flag, the project's name and a save callback, and returns whether
 * the project may close. A recording notifier supplies the answer and logs the question.
 * NeedsSaveQuestion is checked on its own as a plain decision on three flags.
 */
#include "brellix/core/shell/save_question.h"

#include <gtest/gtest.h>

#include <optional>

#include "brellix/core/recording_services.h"

namespace blx::shell {
namespace {

using A = Notifier::Answer;

struct SaveCase {
  const char* name;
  bool modified;
  std::optional<A> answer;  // none: the unattended run's Cancel
  // This is what the save callback returns; it affects the result only after a yes, since the
  // other answers never call it.
  bool saveWorks;
  bool closes;
  int saves;
  bool asked;
};

TEST(SaveQuestion, AClosingProjectAsksOnlyWhenModified) {
  const SaveCase cases[] = {
      {"unmodified", false, std::nullopt, true, true, 0, false},
      {"yes saves and closes", true, A::kYes, true, true, 1, true},
      {"yes with a failed or cancelled save stays", true, A::kYes, false, false, 1, true},
      {"no closes unsaved", true, A::kNo, true, true, 0, true},
      {"cancel stays", true, A::kCancel, true, false, 0, true},
      {"no answer stays", true, std::nullopt, true, false, 0, true},
  };
  for (const SaveCase& c : cases) {
    RecordingNotifier notifier;
    // The answer has to be queued before the call, because the question is asked and answered
    // inside SaveModified.
    if (c.answer) notifier.answers.push_back(*c.answer);
    int saves = 0;
    // Counting the calls tells a project that stays open after a failed save, with one call, from
    // one that stays on Cancel, with none.
    const bool closes = SaveModified(notifier, c.modified, "Press 4", [&] {
      ++saves;
      return c.saveWorks;
    });
    EXPECT_EQ(closes, c.closes) << c.name;
    EXPECT_EQ(saves, c.saves) << c.name;
    if (c.asked) {
      // The whole log is compared, so a second question would fail the test too.
      EXPECT_EQ(notifier.log, std::vector<std::string>{"ask-text Save changes to Press 4?"}) << c.name;
    } else {
      EXPECT_TRUE(notifier.log.empty()) << c.name;
    }
  }
}

TEST(SaveQuestion, OnlyTheBatchDownloadsProjectClosesUnaskedAfterItsJob) {
  struct Case {
    bool modified, madeForJob, closingAfterJob, asks;
  };
  // An unmodified project does not ask. A modified one goes unasked only when it was made for the
  // job and is also closing after it; either flag alone still asks.
  const Case cases[] = {
      {false, false, false, false}, {true, false, false, true}, {true, true, false, true},
      {true, false, true, true},    {true, true, true, false},  {false, true, true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(NeedsSaveQuestion(c.modified, c.madeForJob, c.closingAfterJob), c.asks)
        << c.modified << c.madeForJob << c.closingAfterJob;
  }
}

}  // namespace
}  // namespace blx::shell
