// The process's filter of X errors about windows another client destroyed:
// it leaves out BadWindow and BadDrawable only for windows known to be gone,
// and the errors a loss draws in turn (the RENDER picture or shared-memory
// pixmap asked for on the gone window) only while that loss is being
// handled; every other error goes on to GDK.
#include <gtest/gtest.h>

#include <vector>

#include "common/ui/gone_window_errors.h"

namespace {

// Xlib's error codes and the requests of the cases.
constexpr int kBadWindow = 3, kBadPixmap = 4, kBadMatch = 8, kBadDrawable = 9;
constexpr int kChangeProperty = 18, kFreePixmap = 54, kCopyArea = 62;
// An extension's major opcode and its own error code, as RENDER's might be.
constexpr int kRender = 139, kOtherExtension = 140, kBadPicture = 143;

constexpr unsigned long kGone = 0x400001, kOther = 0x400002;

struct Step {
  const char* what;
  int error, request;
  unsigned long resource;
  bool leftOut;
};

void Expect(const std::vector<Step>& steps) {
  for (const Step& step : steps)
    EXPECT_EQ(qrv::LeavesOutError(step.error, step.request, step.resource), step.leftOut) << step.what;
}

TEST(GoneWindowErrors, OnlyErrorsAboutAGoneWindowAndTheEchoesOfItsLossAreLeftOut) {
  Expect({{"a window not known to be gone", kBadWindow, kChangeProperty, kGone, false}});

  qrv::NoteGoneWindow(kGone);
  Expect({{"the gone window", kBadWindow, kChangeProperty, kGone, true},
          {"drawing on the gone window", kBadDrawable, kCopyArea, kGone, true},
          {"another window", kBadWindow, kChangeProperty, kOther, false},
          {"another kind of error about the gone window", kBadMatch, kChangeProperty, kGone, false},
          {"a picture made on the gone window", kBadDrawable, kRender, kGone, true},
          {"the picture used", kBadPicture, kRender, 0x400010, true},
          {"the pixmap never made, freed", kBadPixmap, kFreePixmap, 0x400011, true},
          {"another extension", kBadPicture, kOtherExtension, 0x400012, false}});

  // Once the loss is handled, its echoes are errors like any other; the
  // gone window stays gone.
  qrv::SettleGoneWindows();
  Expect({{"a picture after the loss", kBadPicture, kRender, 0x400013, false},
          {"a pixmap after the loss", kBadPixmap, kFreePixmap, 0x400014, false},
          {"the gone window after the loss", kBadDrawable, kCopyArea, kGone, true},
          {"another window after the loss", kBadDrawable, kCopyArea, kOther, false}});
}

}  // namespace
