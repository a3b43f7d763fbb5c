// The history decoder and views, and the communication-state overview.
#include <gtest/gtest.h>

#include "brellix/core/shell/workspace.h"
#include "brellix/core/views/history_views.h"
#include "support/view_fixture.h"

namespace blxtest {
namespace {

using namespace blx::views;
using namespace blx::shell;
using Bytes = std::vector<std::uint8_t>;
using Strings = std::vector<std::string>;

// An area with a frame count and the record bytes from the first byte.
blx::HistoryArea Area(int count, const Bytes& records) {
  blx::HistoryArea area;
  // The count is stored high byte first: 683 is 0x02AB, so head[4] holds 0x02 and head[5] holds
  // 0xAB.
  area.head[4] = static_cast<std::uint8_t>(count >> 8);
  area.head[5] = static_cast<std::uint8_t>(count);
  // The copy checks no bound, so callers pass no more than the 2048 bytes the area holds.
  std::copy(records.begin(), records.end(), area.data.begin());
  return area;
}

// A record is a two-byte header and its payload. The top two bits of the header give the
// direction, 10 for TX and 01 for RX, and the low bits give the length: 0x80 0x03 is TX with 3
// bytes.
TEST(HistoryDecoder, Cases) {
  struct Case {
    const char* name;
    // Counts records, not frames. In the third case the two empty records use up two of the three,
    // and the last one gives the only frame.
    int count;
    Bytes records;
    std::vector<std::pair<bool, Bytes>> frames;
  } cases[] = {
      {"no frames", 0, {0x80, 0x03, 1, 3, 0}, {}},
      {"tx then rx", 2, {0x80, 0x03, 0x01, 0x03, 0x00, 0x40, 0x02, 0xAA, 0xBB}, {{true, {1, 3, 0}}, {false, {0xAA, 0xBB}}}},
      {"empty records give no frame", 3, {0x80, 0x00, 0x40, 0x00, 0x40, 0x01, 0x07}, {{false, {7}}}},
      {"direction 00 ends the list", 3, {0x80, 0x01, 0x05, 0x00, 0x00, 0x80, 0x01, 0x06}, {{true, {5}}}},
      {"direction 11 ends the list", 2, {0xC0, 0x01, 0x05, 0x80, 0x01, 0x06}, {}},
      {"the count ends the list", 1, {0x80, 0x01, 0x05, 0x80, 0x01, 0x06}, {{true, {5}}}},
  };
  for (const Case& c : cases) {
    // Starts as true so that the check below proves the decoder clears it for a normal area.
    bool tooMany = true;
    auto frames = DecodeHistory(Area(c.count, c.records), &tooMany);
    EXPECT_FALSE(tooMany) << c.name;
    // Has to be fatal, because the loop indexes the expected frames with the decoded count.
    ASSERT_EQ(frames.size(), c.frames.size()) << c.name;
    for (std::size_t i = 0; i < frames.size(); ++i) {
      EXPECT_EQ(frames[i].tx, c.frames[i].first) << c.name;
      EXPECT_EQ(frames[i].bytes, c.frames[i].second) << c.name;
    }
  }
}

TEST(HistoryDecoder, StopsAtTheEndOfTheArea) {
  // One record fills the area exactly; a second one would start past it.
  Bytes records(2048, 0x11);
  // The low bits of 0x87FE are 0x7FE, which is 2046. With the two header bytes that makes 2048, so
  // the second record counted would start at index 2048.
  records[0] = 0x87, records[1] = 0xFE;  // TX, 2046 bytes
  auto frames = DecodeHistory(Area(2, records));
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].bytes.size(), 2046u);
  // A record whose length runs past the area gives no frame.
  records[1] = 0xFF;  // 2047 bytes
  // 2 + 2047 is 2049, one byte too many. The record is dropped whole, not cut to fit.
  EXPECT_TRUE(DecodeHistory(Area(1, records)).empty());
  // A header in the last byte alone is not read.
  Bytes tail(2048, 0);
  tail[0] = 0x87, tail[1] = 0xFD;  // TX, 2045 bytes: the next header would be at 2047
  // Looks like the start of a TX header, so a decoder that checked only for one remaining byte
  // would read past the end for the second.
  tail[2047] = 0x80;
  EXPECT_EQ(DecodeHistory(Area(2, tail)).size(), 1u);
}

// A count of 682 is accepted and 683 is refused. The refusal looks at the count alone: the valid
// first record is not returned either.
TEST(HistoryDecoder, TooManyFrames) {
  bool tooMany = false;
  EXPECT_TRUE(DecodeHistory(Area(683, {0x80, 0x01, 0x05}), &tooMany).empty());
  EXPECT_TRUE(tooMany);
  // The flag is still true from the call above, so this shows that it is reset on each accepted
  // count.
  DecodeHistory(Area(682, {}), &tooMany);
  EXPECT_FALSE(tooMany);
}

class HistoryViews : public ViewFixture {};

TEST_F(HistoryViews, RowsColoursAndHexViewer) {
  NewProject(0);
  // The leading empty RX record gives no row, so the numbering starts at the TX frame and only two
  // rows remain.
  project->Parts().areas.History(2) = Area(4, {0x40, 0x00, 0x80, 0x03, 0x01, 0x03, 0x00, 0x40, 0x02, 0xAA, 0xBB});
  Open(kNodeHistoryCom2, 700);
  EXPECT_EQ(Headers(), (Strings{"*", "No.", "TX/RX", "COM2 History Data"}));
  // The last column takes what is left of the width: 700 - 16 - 2 - (30 + 40 + 50) = 562.
  EXPECT_EQ(Widths(), (std::vector<int>{30, 40, 50, 700 - 16 - 2 - 120}));
  EXPECT_EQ(view->Traits().listId, 1304);
  EXPECT_EQ(view->List().Column(3).align, Align::Left);
  EXPECT_EQ(view->List().Column(2).align, Align::Centre);
  ASSERT_EQ(view->List().GetItemCount(), 2);
  // RowText leaves out the "*" column. Each byte is two hex digits and a space, so the text ends
  // in a space.
  EXPECT_EQ(RowText(0), "1|TX|01 03 00 ");
  EXPECT_EQ(RowText(1), "2|RX|AA BB ");
  // Colours keep red in the lowest byte: 0xFF0000 is blue for TX and 0x0000FF is red for RX. The
  // number column stays black.
  EXPECT_EQ(view->List().Cell(0, 2).textColour, 0xFF0000u);
  EXPECT_EQ(view->List().Cell(0, 3).textColour, 0xFF0000u);
  EXPECT_EQ(view->List().Cell(1, 3).textColour, 0x0000FFu);
  EXPECT_EQ(view->List().Cell(1, 3).backColour, 0xFFFFFFu);
  EXPECT_EQ(view->List().Cell(1, 1).textColour, 0x000000u);
  EXPECT_EQ(view->List().GetItemImage(0), 0);
  EXPECT_EQ(view->List().GetItemImage(1), 1);
  // The hex viewer gets the bytes of the frame in the clicked row, not the formatted text.
  view->OnDoubleClick(1, 0);
  ASSERT_EQ(dialogs.hexShown.size(), 1u);
  EXPECT_EQ(dialogs.hexShown[0], (Bytes{0xAA, 0xBB}));
  EXPECT_FALSE(view->Handles(kCmdDelete));
  EXPECT_EQ(view->ContextMenu().kind, ContextChoice::kNone);
}

TEST_F(HistoryViews, TooManyFramesShowsMessage4) {
  NewProject(0);
  // The refused count still leaves the view with its headers; only the rows are missing, and the
  // user is told by the message.
  project->Parts().areas.History(1) = Area(683, {0x80, 0x01, 0x05});
  Open(kNodeHistoryCom1);
  EXPECT_EQ(Headers()[3], "COM1 History Data");
  EXPECT_EQ(Messages(), Strings{"message 4"});
  EXPECT_EQ(view->List().GetItemCount(), 0);
}

class CountView : public ViewFixture {
 protected:
  void MakeSet() {
    NewProject(0);
    ASSERT_TRUE(project->Parts().edits.AddModbusAdvance());
    project->Parts().selection = {-1, 0};
    auto& table = project->Parts().records.ModbusAdvances().Get(0)->tables[0];
    table.ItemCount = 10;
    table.StateRegister = 500;
    // Cleared last, after the set-up has changed the project, so that a later IsModified() tells
    // only of edits made through the view.
    project->SetModifiedFlag(false);
  }
};

TEST_F(CountView, RowsAndColumns) {
  MakeSet();
  Open(kNodeModAdvSet, 700);
  EXPECT_EQ(Headers(), (Strings{"*", "Modbus Item", "Item Count", "Communication State"}));
  EXPECT_EQ(Widths()[3], 700 - 16 - 2 - 330);
  // The range starts at StateRegister; for 10 items it ends 15 higher. The other three tables have
  // no items and show no range.
  EXPECT_EQ(RowText(0), "Read Bit|10|D500 ~ D515");
  EXPECT_EQ(RowText(1), "Read Word|0|");
  EXPECT_EQ(RowText(2), "Write Bit|0|");
  EXPECT_EQ(RowText(3), "Write Word|0|");
}

TEST_F(CountView, StateBaseEdits) {
  MakeSet();
  Open(kNodeModAdvSet);
  view->OnDoubleClick(1, 1);  // an empty table opens nothing
  EXPECT_TRUE(dialogs.comStatusShown.empty());
  // No answer is queued in dialogs.comStatus, which the fixture treats as a cancel. The dialog was
  // still shown, with the current base as text.
  view->OnDoubleClick(0, 1);  // cancelled
  EXPECT_EQ(dialogs.comStatusShown, Strings{"500"});
  EXPECT_EQ(RowText(0), "Read Bit|10|D500 ~ D515");
  EXPECT_FALSE(project->IsModified());
  dialogs.comStatus.push_back("600");
  view->OnDoubleClick(0, 2);
  EXPECT_EQ(RowText(0), "Read Bit|10|D600 ~ D615");
  EXPECT_TRUE(project->IsModified());
}

}  // namespace
}  // namespace blxtest
