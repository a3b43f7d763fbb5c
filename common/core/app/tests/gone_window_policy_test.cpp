// Which X errors a program leaves out when another client destroyed one of
// its windows: BadWindow and BadDrawable only for windows known to be gone
// (noted, destroyed, or its own window still listed), and the errors a loss
// draws in turn (the pixmap, GC, RENDER picture or shared-memory pixmap
// asked for on the gone window) only while some loss is being handled;
// every other error is reported.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "common/core/app/gone_window_policy.h"

namespace {

using qrv::GoneWindowPolicy;
using Verdict = GoneWindowPolicy::Verdict;

// X11's error codes and the requests of the cases.
constexpr int kBadWindow = 3, kBadPixmap = 4, kBadMatch = 8, kBadDrawable = 9;
constexpr int kBadGC = 13;
constexpr int kChangeProperty = 18, kCreatePixmap = 53, kFreePixmap = 54, kFreeGC = 60, kCopyArea = 62;
// An extension's major opcode and its own error code, as RENDER's might be.
constexpr int kRender = 139, kOtherExtension = 140, kBadPicture = 143;

constexpr unsigned long kGone = 0x400001, kOther = 0x400002, kListed = 0x400003;
// Ids the program made or asked to make (its own connection's range).
constexpr unsigned long kPixmap = 0x400020, kGC = 0x400021, kPicture = 0x400022;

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
  policy.Settle(kGone);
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

// Drawing on a window whose loss is not handled yet: the offscreen pixmap
// asked for on it is refused, and every request on that pixmap, its picture
// and its GC after it (ids of the program's own the server never made) is
// refused in turn, until the loss is handled. The same errors on ids not of
// the program's own, or once no loss is handled, are reported.
TEST(GoneWindowPolicy, WhatARefusedRequestOnTheGoneWindowNeverMadeIsAnEchoWhileItsLossIsHandled) {
  GoneWindowPolicy policy;
  Expect(policy, {{"the pixmap asked for on the window", {kBadDrawable, kCreatePixmap, kListed, true}, Verdict::GoneWindow}});
  struct Case {
    const char* what;
    qrv::XErrorFacts error;
  };
  const Case cases[] = {
      {"a picture on the never-made pixmap", {kBadDrawable, kRender, kPixmap, false, true}},
      {"drawing from the pixmap", {kBadDrawable, kCopyArea, kPixmap, false, true}},
      {"the picture used", {kBadPicture, kRender, kPicture, false, true}},
      {"the GC asked for on it, freed", {kBadGC, kFreeGC, kGC, false, true}},
      {"the pixmap freed", {kBadPixmap, kFreePixmap, kPixmap, false, true}},
  };
  for (const Case& c : cases) EXPECT_EQ(policy.Judge(c.error), Verdict::Echo) << c.what;
  Expect(policy, {{"another client's drawable", {kBadDrawable, kRender, 0x1200005, false, false}, Verdict::Report},
                  {"another kind of error", {kBadMatch, kRender, kPixmap, false, true}, Verdict::Report},
                  {"a core error on a core request of another client's id", {kBadGC, kFreeGC, 0x1200006}, Verdict::Report}});
  policy.Settle(kListed);
  for (const Case& c : cases) EXPECT_EQ(policy.Judge(c.error), Verdict::Report) << c.what << " once handled";
}

// A second window found gone (its request refused) while the loss of the
// first is being handled: settling the first leaves the second's loss
// handled, and its echoes left out, until it is settled too.
TEST(GoneWindowPolicy, ASecondLossFoundWhileTheFirstIsHandledStaysHandledUntilItsOwnSettling) {
  GoneWindowPolicy policy;
  policy.NoteGone(kGone);
  Expect(policy, {{"the first window", {kBadDrawable, kRender, kGone}, Verdict::GoneWindow},
                  {"the second window, still listed", {kBadWindow, kChangeProperty, kListed, true}, Verdict::GoneWindow}});
  EXPECT_EQ(policy.Unsettled(), (std::set<unsigned long>{kGone, kListed}));
  policy.Settle(kGone);
  EXPECT_TRUE(policy.Handling());
  Expect(policy, {{"the second's picture", {kBadPicture, kRender, kPicture, false, true}, Verdict::Echo},
                  {"the second's pixmap", {kBadPixmap, kFreePixmap, kPixmap, false, true}, Verdict::Echo},
                  {"the second window, no longer listed", {kBadDrawable, kCopyArea, kListed}, Verdict::GoneWindow},
                  {"the first window", {kBadWindow, kChangeProperty, kGone}, Verdict::GoneWindow}});
  policy.Settle(kListed);
  EXPECT_FALSE(policy.Handling());
  Expect(policy, {{"a picture after both", {kBadPicture, kRender, kPicture, false, true}, Verdict::Report},
                  {"the second window after both", {kBadDrawable, kCopyArea, kListed}, Verdict::GoneWindow}});
}

// A window the display said destroyed (the program's own request on it
// raced another client's destruction): errors about it are left out for
// good, and no loss is handled for it, so nothing else is.
TEST(GoneWindowPolicy, AWindowTheDisplaySaidDestroyedIsGoneWithoutALossHandled) {
  GoneWindowPolicy policy;
  policy.NoteDestroyed(kGone);
  EXPECT_FALSE(policy.Handling());
  Expect(policy, {{"the destroyed window, no longer listed", {kBadWindow, kChangeProperty, kGone}, Verdict::GoneWindow},
                  {"drawing on it", {kBadDrawable, kCopyArea, kGone}, Verdict::GoneWindow},
                  {"a pixmap of the program's own", {kBadPixmap, kFreePixmap, kPixmap, false, true}, Verdict::Report},
                  {"another window", {kBadWindow, kChangeProperty, kOther}, Verdict::Report}});
}

}  // namespace
