// Open and save of the largest project the Orunel family allows: 68
// modules, 68 group lists filled to their 30720-byte budget, 136 sequences,
// 136 Modbus-advanced sets with every row in use and 136 BACnet maps.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"

namespace {

using namespace blx;
using Steady = std::chrono::steady_clock;

// Groups of ten commands and one TX and one RX packet of four 4-byte items:
// 42 + 200 + 2 x (36 + 32) = 378 bytes; 81 of them fill 30618 bytes.
void FillGroupList(GroupList& list) {
  // The 81 groups leave 102 of the 30720 bytes, too few for another group of 378.
  for (int g = 0; g < 81; ++g) {
    auto group = std::make_unique<Group>();
    group->GroupId = static_cast<std::uint16_t>(g + 1);
    SetFieldText(group->GroupName, "Group" + std::to_string(g + 1));
    for (int c = 0; c < 10; ++c) {
      auto cmd = std::make_unique<CmdStru>();
      ResetCommandRecord(*cmd);
      cmd->CmdNo = static_cast<std::uint16_t>(c + 1);
      cmd->SendPacket = 1;
      cmd->RecvPacket = 1;
      // Commands count from 1 and each names the number after its own: c = 0 gives command 1 with
      // a goto of 2.
      cmd->SuccessGoto = static_cast<std::uint16_t>(c + 2);
      ListIn<CommandKind>(*group).Add(std::move(cmd));
    }
    // One packet for each of the two kinds, with 4 x 4 = 16 bytes of item data; DataLength is set
    // by hand and must match the size of Data.
    for (int kind = 1; kind <= 2; ++kind) {
      auto p = std::make_unique<PacketHead>();
      SetFieldText(p->Name, "Packet");
      for (int i = 0; i < 4; ++i) {
        auto item = std::make_unique<PacketMsg>();
        item->ItemClass = 1;
        item->ItemFormat = 1;
        item->Data = {1, 2, 3, 4};
        item->DataLength = 4;
        ListIn<PacketItemKind>(*p).Add(std::move(item));
      }
      PacketsIn(*group, kind).Add(std::move(p));
    }
    ListIn<GroupKind>(list).Append(std::move(group));
  }
}

}  // namespace

// Builds and saves the project once, untimed, then opens and saves it five times and prints the
// best time. The exit code is 1 only when an open or save fails; a slow result is printed but does
// not fail the run.
int main() {
  const std::string folder = std::filesystem::temp_directory_path() / "bench_brellix";
  std::filesystem::create_directories(folder);
  const std::string path = folder + "/limits.blx";
  {
    RecordingShell shell;
    DocServices s;
    s.shell = &shell;
    CBrellixDoc doc(s);
    doc.OnNewDocument();
    // The family is set before anything is added, because the counts below are the limits of this
    // family.
    doc.Parts().records.comm[kPLCSeries] = kOrunel;
    doc.RebuildWorkspaceTree();
    for (int i = 0; i < 68; ++i) doc.Parts().edits.AddModule();
    for (int i = 0; i < 68; ++i) doc.Parts().edits.AddBACnet();
    for (int i = 0; i < 68; ++i) {
      doc.Parts().edits.AddGroupList();
      FillGroupList(*doc.Parts().records.GroupLists().Get(i));
      // FillGroupList puts its groups straight into the list, past the edits, so the list's size
      // is brought up to date here; ByteSize is printed after the save.
      doc.Parts().edits.UpdateGroupListSize(i);
    }
    for (int i = 0; i < 136; ++i) {
      doc.Parts().edits.AddSequence();
      // The entries name groups 1 to 81, the same ids FillGroupList gives in each list.
      for (int e = 0; e < 81; ++e) doc.Parts().edits.AddSequenceGroup(i, static_cast<std::uint16_t>(e + 1), 0);
      doc.Parts().edits.AddModbusAdvance();
      for (int t = 0; t < 4; ++t) {
        // Rows are added first, since the descriptions are then set by row index. Four tables of
        // 256 rows make 1,024 a set, and 139,264 rows over the 136 sets.
        for (int r = 0; r < 256; ++r) doc.Parts().edits.AddModbusAdvanceItem(i, t);
        for (int r = 0; r < 256; ++r) doc.Parts().records.SetModbusAdvanceItemDesc(i, t, r, std::string(32, 'd'));
      }
      for (int r = 0; r < 32; ++r) doc.Parts().edits.AddBACnetObject(i);
    }
    if (!doc.OnSaveDocument(path)) return 1;
    std::printf("group list size %d of 30720 bytes; file %ju bytes\n",
                doc.Parts().records.GroupLists().Get(0)->ByteSize,
                static_cast<std::uintmax_t>(std::filesystem::file_size(path)));
  }

  double best = 1e9;
  for (int run = 0; run < 5; ++run) {
    RecordingShell shell;
    DocServices s;
    s.shell = &shell;
    CBrellixDoc doc(s);
    // The clock starts once the empty document exists, so only the open and the save are timed.
    // The save goes back to the same path, so each later run opens what the run before it wrote.
    const auto start = Steady::now();
    if (!doc.OnOpenDocument(path) || !doc.OnSaveDocument(path)) return 1;
    const double ms = std::chrono::duration<double, std::milli>(Steady::now() - start).count();
    // The least of the five counts, as other load on the machine can only add time.
    best = std::min(best, ms);
  }
  std::filesystem::remove_all(folder);
  std::printf("open and save: %.1f ms; ratio to 500 ms: %.3f\n", best, best / 500.0);
  return 0;
}
