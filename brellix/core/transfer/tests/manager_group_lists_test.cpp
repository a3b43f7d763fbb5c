/*
 * Sends group lists and sequences from a test project to a fake module and reads them back,
 * checking the bytes sent, the results and the project afterwards. A test builds its records,
 * calls a download or upload of the route, then looks at the link's frames or compares the stored
 * project before and after. The link keeps what a download wrote, so an upload can read it back,
 * and copying its memory to another project's link lets that project see the same module. Uploads
 * read group lists under command 2 from address 0, and sequences under command 4 at an address
 * chosen by port.
 */
#include <gtest/gtest.h>

#include "brellix/core/transfer/tests/manager_project.h"

using namespace blxtest;

namespace {

// Group list 0 at (rack, slot): one group of `commands` commands and one
// TX packet with one item of `data` bytes.
void BuildGroupList(RouteProject& p, int rack, int slot, int commands, int data) {
  ASSERT_TRUE(p.edits.AddGroupList());
  // The new list is the last one in the project, so a second call builds list 1. Callers pass the
  // index that follows from their order of calls.
  const int gl = p.records.GroupLists().Count() - 1;
  p.records.GroupLists().Get(gl)->Rack = rack;
  p.records.GroupLists().Get(gl)->Slot = slot;
  ASSERT_TRUE(p.edits.AddGroup(gl));
  for (int c = 0; c < commands; ++c) ASSERT_TRUE(p.edits.AddCommand(gl, 0));
  ASSERT_TRUE(p.edits.AddPacket(gl, 0, 1));
  blx::PacketMsg* item = p.edits.AddPacketItem(gl, 0, 1, 0);
  ASSERT_NE(item, nullptr);
  item->Data.assign(static_cast<std::size_t>(data), 0x5A);
  // DataLength is set apart from Data, so it has to be brought to the same size here.
  item->DataLength = static_cast<std::uint16_t>(data);
}

// The image the project sends for group list gl (length word to CRC, no pad).
Bytes ImageOf(RouteProject& p, int gl) { return p.images.BuildGroupListImage(gl); }

TEST(ManagerGroupLists, OrunelDownloadSendsTheImageWithCrcAndPadInFullChunks) {
  ManagerProject d;
  BuildGroupList(d, 1, 2, 60, 9);  // an odd image length
  const Bytes image = ImageOf(d, 0);
  // The image ends with 2 CRC bytes, so n is its length without them. It has to be odd, or the
  // download would need no pad byte and the test would miss that case.
  const std::size_t n = image.size() - 2;
  ASSERT_EQ(n % 2, 1u);
  // The length word counts what follows it up to the CRC; CRC then the pad.
  const Bytes body(image.begin(), image.begin() + static_cast<long>(n));
  EXPECT_EQ((std::uint32_t{body[0]} << 24 | body[1] << 16 | body[2] << 8 | body[3]), n - 4);
  // The CRC covers the length word too. An odd n plus 2 CRC bytes is still odd, so one zero fills
  // the last word; it is counted neither in the length nor in the CRC.
  Bytes wire = WithCrc(body);
  wire.push_back(0);
  ASSERT_EQ(d.Route().DownloadGroupListsByManager(7, 1, 1, 2, 0), 1);
  const auto frames = d.TakeFrames();
  // Rounding up counts a last partial chunk. A full chunk of 980 bytes is 490 words, which is the
  // step between the frame addresses.
  ASSERT_EQ(frames.size(), (wire.size() + 979) / 980);
  Bytes sent;
  for (std::size_t i = 0; i < frames.size(); ++i) {
    EXPECT_EQ(frames[i].Command(), 2);
    EXPECT_EQ(frames[i].Tag(), 0x4253);
    EXPECT_EQ(frames[i].Address(), 490 * i);
    sent.insert(sent.end(), frames[i].bytes.begin() + 15, frames[i].bytes.end());
  }
  EXPECT_EQ(sent, wire);
  EXPECT_EQ(d.link.Bytes(2, 0, wire.size()), wire);
  EXPECT_EQ(d.progress.log.back(), "close");
}

TEST(ManagerGroupLists, IlkaraImageOf982BytesGoesOutInFiveSmallChunks) {
  ManagerProject d(blx::kIlkara);
  BuildGroupList(d, 1, 3, 10, 2);
  const std::size_t first = ImageOf(d, 0).size();
  d.records.GroupLists().Delete(0);
  // The first build, with 2 data bytes, only measures the image. Each further data byte adds one
  // to it, so 982 - first more bytes bring it to 982; the assertion below guards this sum.
  BuildGroupList(d, 1, 3, 10, static_cast<int>(2 + 982 - first));
  ASSERT_EQ(ImageOf(d, 0).size(), 982u);
  ASSERT_EQ(d.Route().DownloadGroupListsAltByManager(7, 0, 1, 3, 0), 1);
  const auto frames = d.TakeFrames();
  ASSERT_EQ(frames.size(), 5u);
  const std::uint32_t addresses[] = {0, 119, 238, 357, 476};
  // Four chunks of 238 bytes take 952 of the 982, and the 30 left over are 15 words.
  const std::uint16_t words[] = {119, 119, 119, 119, 15};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(frames[i].Address(), addresses[i]);
    EXPECT_EQ(frames[i].Words(), words[i]);
  }
  // 100 / (982 / 238) = 25 per full chunk, then 100.
  std::vector<std::string> positions;
  for (const auto& line : d.progress.log)
    if (line.rfind("pos ", 0) == 0) positions.push_back(line);
  EXPECT_EQ(positions, (std::vector<std::string>{"pos 0", "pos 0", "pos 25", "pos 50", "pos 75", "pos 100"}));
}

TEST(ManagerGroupLists, AltIndexMinusOneSendsSixZeroBytes) {
  ManagerProject d(blx::kIlkara);
  ASSERT_EQ(d.Route().DownloadGroupListsAltByManager(7, 0, 1, 3, -1), 1);
  const auto frames = d.TakeFrames();
  ASSERT_EQ(frames.size(), 1u);
  // Offset 13 is where the word count starts, so this reads 3 words and then their six zero bytes.
  // Index -1 works without a group list in the project.
  EXPECT_EQ(Bytes(frames[0].bytes.begin() + 13, frames[0].bytes.end()), (Bytes{0, 3, 0, 0, 0, 0, 0, 0}));
}

TEST(ManagerGroupLists, AltResendOutcomes) {
  struct Case {
    const char* name;
    std::vector<Scripted> replies;
    int result;
    std::size_t sends;
    std::size_t sleeps;
  };
  // An acknowledgement without data: byte count 4, with the rack 1 and slot 3 of the call. The
  // foreign reply below differs from it in the tag alone.
  const Bytes echo = {0, 0x42, 0x53, 0, 4, 1, 3, 0, 0};
  const std::vector<Case> cases = {
      {"unknown driver ends at once", {{-1, 0x201, {}}}, -1, 1, 0},
      {"silence on every try", {{0, 0x100, {}}, {0, 0x100, {}}, {0, 0x100, {}}}, -2, 3, 3},
      {"foreign tag then good", {{9, 0x100, {0, 0x42, 0x54, 0, 4, 1, 3, 0, 0}}, {9, 0x100, echo}}, 1, 2, 1},
  };
  for (const Case& c : cases) {
    ManagerProject d(blx::kIlkara);
    d.link.script.assign(c.replies.begin(), c.replies.end());
    EXPECT_EQ(d.Route().DownloadGroupListsAltByManager(7, 0, 1, 3, -1), c.result) << c.name;
    EXPECT_EQ(d.link.sent.size(), c.sends) << c.name;
    // A pause follows each try that may be repeated, the last one too, so three silent tries sleep
    // three times. Status 0x201 ends the download before any pause.
    EXPECT_EQ(d.clock.sleeps, std::vector<int>(c.sleeps, 400)) << c.name;
  }
}

TEST(ManagerGroupLists, MissingListIsRefusedWithNothingSent) {
  ManagerProject d;
  // A missing group list gives -1, unlike a missing sequence, which gives 1.
  EXPECT_EQ(d.Route().DownloadGroupListsByManager(7, 0, 1, 2, 0), -1);
  EXPECT_TRUE(d.link.sent.empty());
}

TEST(ManagerGroupLists, DownloadThenUploadRebuildsTheListInItsPlace) {
  ManagerProject d;
  BuildGroupList(d, 1, 1, 2, 3);  // another position, stays first
  BuildGroupList(d, 1, 2, 70, 5);
  ASSERT_TRUE(d.records.GroupLists().Rename(1, "Line B"));
  d.edits.UpdateGroupListSize(1);  // as the group-list view shows it
  // Taken after the size update, because the upload has to bring back the whole stored project
  // byte for byte.
  const Bytes before = blx::StoreProject(d.records);
  ASSERT_EQ(d.Route().DownloadGroupListsByManager(7, 0, 1, 2, 1), 1);
  // Drops the download's frames, so that frames[0] below is the first one of the upload.
  d.TakeFrames();
  ASSERT_TRUE(d.Route().UploadGroupListsByManager(7, 0, 1, 2));
  const auto frames = d.TakeFrames();
  EXPECT_EQ(frames[0].Words(), 2);  // the length word, read once
  EXPECT_EQ(d.records.GroupLists().Count(), 2);
  EXPECT_EQ(d.records.GroupLists().Name(1), "Line B");
  EXPECT_EQ(blx::StoreProject(d.records), before);

  // Into a project without a list there: one is added.
  ManagerProject other;
  // This project has no list of its own, so the name and the 70 commands checked below can only
  // come from the module's image.
  other.link.memory = d.link.memory;
  ASSERT_TRUE(other.Route().UploadGroupListsByManager(7, 0, 1, 2));
  ASSERT_EQ(other.records.GroupLists().Count(), 1);
  EXPECT_EQ(other.records.GroupLists().Name(0), "Line B");
  EXPECT_EQ(other.records.Commands(0, 0).Count(), 70);
  EXPECT_EQ(other.records.GroupLists().Get(0)->Slot, 2);
}

TEST(ManagerGroupLists, UploadRefusalsLeaveTheProjectAsItWas) {
  struct Case {
    const char* name;
    Bytes lengthWord;   // words at group-list address 0
    bool corrupt;       // the CRC of a good image made wrong
    bool garbage;       // a good CRC over bytes that do not parse
    bool result;
    // Expected number of frames, or 0 where the count is not checked.
    std::size_t frames;
  };
  // A length of 4 means no list and counts as success with nothing changed. 0x7825 is 30757, which
  // is refused on the length word alone, before the rest of the image is read.
  const std::vector<Case> cases = {
      {"no list in the module", {0, 0, 0, 4}, false, false, true, 1},
      {"length beyond the budget", {0, 0, 0x78, 0x25}, false, false, false, 1},
      {"wrong CRC", {}, true, false, false, 0},
      {"does not parse", {}, false, true, false, 0},
  };
  for (const Case& c : cases) {
    ManagerProject source;
    BuildGroupList(source, 1, 2, 3, 4);
    ASSERT_EQ(source.Route().DownloadGroupListsByManager(7, 0, 1, 2, 0), 1);
    ManagerProject d;
    BuildGroupList(d, 1, 2, 1, 1);
    d.link.memory = source.link.memory;
    if (!c.lengthWord.empty()) d.link.Put(2, 0, c.lengthWord);
    // Word 5 lies past the two words of the length, so the length still reads right and the image
    // is fetched. The mask changes one bit in each byte of the word.
    if (c.corrupt) d.link.memory[2][5] ^= 0x0101;
    if (c.garbage) {
      Bytes junk = WithCrc(Cat({{0, 0, 0, 40}, Text("X", 32), {0, 1, 0, 9}}));
      d.link.Put(2, 0, junk);
    }
    const Bytes before = blx::StoreProject(d.records);
    EXPECT_EQ(d.Route().UploadGroupListsByManager(7, 0, 1, 2), c.result) << c.name;
    EXPECT_EQ(blx::StoreProject(d.records), before) << c.name;
    if (c.frames) {
      EXPECT_EQ(d.link.sent.size(), c.frames) << c.name;
    }
  }
}

TEST(ManagerGroupLists, UploadIntoAFullProjectFails) {
  ManagerProject source;
  BuildGroupList(source, 1, 2, 3, 4);
  ASSERT_EQ(source.Route().DownloadGroupListsByManager(7, 0, 1, 2, 0), 1);
  ManagerProject d;
  // With the project at its limit the upload cannot add the list it read, and it must fail without
  // replacing another one.
  for (int i = 0; i < d.edits.GroupListLimit(); ++i) ASSERT_TRUE(d.edits.AddGroupList());
  d.link.memory = source.link.memory;
  const Bytes before = blx::StoreProject(d.records);
  EXPECT_FALSE(d.Route().UploadGroupListsByManager(7, 0, 1, 2));
  EXPECT_EQ(blx::StoreProject(d.records), before);
  EXPECT_TRUE(d.notifier.log.empty());
}

// --- Sequences

void BuildSequence(RouteProject& p, int rack, int slot, int port, const std::string& name) {
  ASSERT_TRUE(p.edits.AddSequence());
  const int s = p.records.Sequences().Count() - 1;
  ASSERT_TRUE(p.records.Sequences().Rename(s, name));
  blx::Device& seq = *p.records.Sequences().Get(s);
  seq.Rack = rack;
  seq.Slot = slot;
  seq.Port = port;
  // An entry is a group and its error group. The second entry has 5 there, so a lost or swapped
  // word would show.
  ASSERT_TRUE(p.edits.AddSequenceGroup(s, 1, 0));
  ASSERT_TRUE(p.edits.AddSequenceGroup(s, 2, 5));
}

TEST(ManagerSequences, DownloadByPortWritesHeadEntriesAndCrc) {
  for (int port : {1, 2}) {
    ManagerProject d;
    BuildSequence(d, 1, 2, port, "Seq");
    ASSERT_EQ(d.Route().DownloadSequencesByManager(7, 0, 1, 2, port, 0), 1);
    const auto frames = d.TakeFrames();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0].Command(), 4);
    EXPECT_EQ(frames[0].Address(), port == 1 ? 0xD000u : 0xD800u);
    // The count word, the name in 32 bytes and two words an entry make 42 bytes; with 2 of CRC
    // they fit into one frame.
    const Bytes expected = WithCrc(Cat({{0, 2}, Text("Seq", 32), {0, 1, 0, 0, 0, 2, 0, 5}}));
    EXPECT_EQ(Bytes(frames[0].bytes.begin() + 15, frames[0].bytes.end()), expected);
  }
}

// A module keeps at most 247 entries (with the check value in 1024 bytes):
// a longer sequence is refused before anything goes out.
TEST(ManagerSequences, MoreEntriesThanTheModuleHoldsAreRefusedUnsent) {
  for (int extra : {245, 246}) {  // 247 and 248 entries with the two of BuildSequence
    ManagerProject d;
    BuildSequence(d, 1, 2, 1, "Long");
    for (int e = 0; e < extra; ++e) ASSERT_TRUE(d.edits.AddSequenceGroup(0, 1, 0));
    const int result = d.Route().DownloadSequencesByManager(7, 0, 1, 2, 1, 0);
    if (extra == 245) {
      EXPECT_EQ(result, 1);
      const auto frames = d.TakeFrames();
      std::size_t sent = 0;
      // The 15 header bytes of each frame are left out of the sum. Count word, name and CRC are 2
      // + 32 + 2 = 36 bytes, and 247 entries add 988.
      for (const auto& f : frames) sent += f.bytes.size() - 15;
      EXPECT_EQ(sent, 36u + 4u * 247u);  // head, entries, check value: 1024 bytes
    } else {
      EXPECT_EQ(result, -1);
      EXPECT_TRUE(d.link.sent.empty());
    }
  }
}

TEST(ManagerSequences, MissingSequenceSendsNothing) {
  ManagerProject d;
  // Having nothing to send counts as done, so the result is 1 and no progress is shown.
  EXPECT_EQ(d.Route().DownloadSequencesByManager(7, 0, 1, 2, 1, 0), 1);
  EXPECT_TRUE(d.link.sent.empty());
  EXPECT_TRUE(d.progress.log.empty());
}

TEST(ManagerSequences, UploadReplacesTheSequenceOfThePosition) {
  ManagerProject d;
  // The upload needs a group list at the position, and its name becomes the group list name of the
  // sequence.
  BuildGroupList(d, 1, 2, 1, 1);
  ASSERT_TRUE(d.records.GroupLists().Rename(0, "Lines"));
  BuildSequence(d, 1, 2, 2, "Night");
  ASSERT_EQ(d.Route().DownloadSequencesByManager(7, 0, 1, 2, 2, 0), 1);
  // Emptying and renaming the sequence makes sure that the name and entries checked below come
  // from the upload. Rack, slot and port stay, as they pick the sequence to replace.
  d.records.SequenceEntries(0).Clear();
  ASSERT_TRUE(d.records.Sequences().Rename(0, "Old"));
  ASSERT_TRUE(d.Route().UploadSequencesByManager(7, 0, 1, 2, 2));
  ASSERT_EQ(d.records.Sequences().Count(), 1);
  EXPECT_EQ(d.records.Sequences().Name(0), "Night");
  EXPECT_EQ(d.records.GetSequenceGroupListName(0), "Lines");
  EXPECT_EQ(d.records.SequenceEntries(0).Count(), 2);
  EXPECT_EQ(d.records.GetSequenceErrorGroup(0, 1), 5);
  EXPECT_EQ(d.records.Sequences().Get(0)->Port, 2);
}

TEST(ManagerSequences, UploadRefusalsAndTheMissingGroupList) {
  struct Case {
    const char* name;
    bool groupList;
    Bytes countWord;
    bool corrupt;
    bool result;
  };
  // The first two cases succeed with nothing to do, and the last two fail. None of them may change
  // the project. 248 is one more than the 247 entries a module holds.
  const std::vector<Case> cases = {
      {"no group list at the position", false, {}, false, true},
      {"module holds none", true, {0, 0}, false, true},
      {"more entries than an image holds", true, {0, 248}, false, false},
      {"wrong CRC", true, {}, true, false},
  };
  for (const Case& c : cases) {
    ManagerProject source;
    BuildSequence(source, 1, 2, 1, "Night");
    ASSERT_EQ(source.Route().DownloadSequencesByManager(7, 0, 1, 2, 1, 0), 1);
    ManagerProject d;
    if (c.groupList) BuildGroupList(d, 1, 2, 1, 1);
    d.link.memory = source.link.memory;
    if (!c.countWord.empty()) d.link.Put(4, 0xD000, c.countWord);
    // Word 20 is the second entry's error group: 1 word of count, 16 of name, then words 17 to 20
    // for the two entries, with the CRC in word 21. The count stays right, so the image is read
    // and fails on its CRC.
    if (c.corrupt) d.link.memory[4][0xD000 + 20] ^= 1;
    const Bytes before = blx::StoreProject(d.records);
    EXPECT_EQ(d.Route().UploadSequencesByManager(7, 0, 1, 2, 1), c.result) << c.name;
    EXPECT_EQ(blx::StoreProject(d.records), before) << c.name;
  }
}

}  // namespace
