// Which X errors a program leaves out when another client destroyed one of
// its windows: BadWindow and BadDrawable only for windows known to be gone
// (noted, or its own window still listed), and the errors a loss draws in
// turn (the RENDER picture or shared-memory pixmap asked for on the gone
// window) only while that loss is being handled; every other error is
// reported.
#include <gtest/gtest.h>

#include <vector>

#include "common/core/app/gone_window_policy.h"

namespace {

using qrv::GoneWindowPolicy;
using Verdict = GoneWindowPolicy::Verdict;

// X11's error codes and the requests of the cases.
constexpr int kBadWindow = 3, kBadPixmap = 4, kBadMatch = 8, kBadDrawable = 9;
constexpr int kChangeProperty = 18, kFreePixmap = 54, kCopyArea = 62;
// An extension's major opcode and its own error code, as RENDER's might be.
constexpr int kRender = 139, kOtherExtension = 140, kBadPicture = 143;

constexpr unsigned long kGone = 0x400001, kOther = 0x400002, kListed = 0x400003;

struct Step {
  const char* what;
  qrv::XErrorFacts error;
  Verdict verdict;
};

void Expect(GoneWindowPolicy& policy, const std::vector<Step>& steps) {
  for (const Step& step : steps) EXPECT_EQ(policy.Judge(step.error), step.verdict) << step.what;
}

TEST(GoneWindowPolicy, OnlyErrorsAboutAGoneWindowAndTheEchoesOfItsLossAreLeftOut) {
  GoneWindowPolicy policy;
  Expect(policy, {{"a window not known to be gone", {kBadWindow, kChangeProperty, kGone}, Verdict::Report},
                  {"a drawable not known to be gone", {kBadDrawable, kCopyArea, kGone}, Verdict::Report},
                  {"no loss yet: no echo", {kBadPixmap, kFreePixmap, 0x400010}, Verdict::Report}});
  EXPECT_FALSE(policy.Handling());

  policy.NoteGone(kGone);
  EXPECT_TRUE(policy.Handling());
  Expect(policy, {{"nothing refused yet: no echo", {kBadPixmap, kFreePixmap, 0x400010}, Verdict::Report},
                  {"the gone window", {kBadWindow, kChangeProperty, kGone}, Verdict::GoneWindow},
                  {"drawing on the gone window", {kBadDrawable, kCopyArea, kGone}, Verdict::GoneWindow},
                  {"another window", {kBadWindow, kChangeProperty, kOther}, Verdict::Report},
                  {"another kind of error about the gone window", {kBadMatch, kChangeProperty, kGone}, Verdict::Report},
                  {"a picture made on the gone window", {kBadDrawable, kRender, kGone}, Verdict::GoneWindow},
                  {"the picture used", {kBadPicture, kRender, 0x400010}, Verdict::Echo},
                  {"the pixmap never made, freed", {kBadPixmap, kFreePixmap, 0x400011}, Verdict::Echo},
                  {"another extension", {kBadPicture, kOtherExtension, 0x400012}, Verdict::Report}});

  // Once the loss is handled, its echoes are errors like any other; the
  // gone window stays gone.
  policy.Settle();
  EXPECT_FALSE(policy.Handling());
  Expect(policy, {{"a picture after the loss", {kBadPicture, kRender, 0x400013}, Verdict::Report},
                  {"a pixmap after the loss", {kBadPixmap, kFreePixmap, 0x400014}, Verdict::Report},
                  {"the gone window after the loss", {kBadDrawable, kCopyArea, kGone}, Verdict::GoneWindow},
                  {"another window after the loss", {kBadDrawable, kCopyArea, kOther}, Verdict::Report}});
}

// A refusal on a window of the program's own that the toolkit still lists
// is the first word of its loss: that window is gone from then on.
TEST(GoneWindowPolicy, ARefusedWindowOfTheProgramsOwnIsGoneFromThenOn) {
  GoneWindowPolicy policy;
  Expect(policy, {{"listed, refused", {kBadWindow, kChangeProperty, kListed, true}, Verdict::GoneWindow},
                  {"no longer listed", {kBadDrawable, kCopyArea, kListed, false}, Verdict::GoneWindow},
                  {"listed, another error", {kBadMatch, kChangeProperty, kOther, true}, Verdict::Report}});
  EXPECT_TRUE(policy.Handling());
}

}  // namespace
