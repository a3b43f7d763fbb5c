// Pastes of any bytes as any clipboard type into a small project, as the
// programs paste (through the clipboard, all or nothing): limits and counts
// hold afterwards, a stream that broke off left the project's saved bytes as
// they were, and the project still saves and reloads.
#include "brellix/core/brellix_doc.h"
#include "brellix/core/project_file.h"
#include "brellix/core/recording_services.h"
#include "fuzz/support/check.h"

namespace {

constexpr int kTypes[] = {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15};

void BuildSmallProject(blx::CBrellixDoc& doc) {
  doc.Parts().edits.AddModule();
  doc.Parts().edits.AddGroupList();
  doc.Parts().edits.AddGroup(0);
  doc.Parts().edits.AddCommand(0, 0);
  doc.Parts().edits.AddPacket(0, 0, 1);
  doc.Parts().edits.AddModbusAdvance();
  doc.Parts().edits.AddModbusAdvanceItem(0, 1);
  doc.Parts().edits.AddBACnetObject(0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const int type = kTypes[data[0] % 12];
  // The target indices: mostly the records that exist, sometimes none.
  const int first = (data[0] & 0x40) ? 1 : 0;
  const int second = (data[0] & 0x80) ? -1 : 0;
  blx::RecordingShell shell;  // no configuration folder: nothing is read or written
  blx::RecordingClipboard clipboard;
  blx::DocServices services;
  services.shell = &shell;
  services.clipboard = &clipboard;
  blx::CBrellixDoc doc(services);
  doc.OnNewDocument();
  BuildSmallProject(doc);
  const std::vector<std::uint8_t> before = doc.SaveToBytes();
  const std::string format = blx::ClipboardFormatName(type);
  clipboard.SetData(format, std::vector<std::uint8_t>(data + 1, data + size));
  bool readError = false;
  doc.Parts().clipboard.PasteItems(format, first, second, type, &readError);
  if (readError) FUZZ_CHECK(doc.SaveToBytes() == before);

  FUZZ_CHECK(doc.Parts().records.GroupLists().Count() <= doc.Parts().edits.GroupListLimit());
  FUZZ_CHECK(doc.Parts().records.ModbusAdvances().Count() <= doc.Parts().edits.SequenceLimit());
  blx::ProjectRecords& records = doc.Parts().records;
  for (int gl = 0; gl < records.GroupLists().Count(); ++gl) {
    const int groups = records.Groups(gl).Count();
    FUZZ_CHECK(records.GroupLists().Get(gl)->GroupCount == groups && groups <= 1000);
    for (int g = 0; g < groups; ++g) {
      const blx::Group& group = *records.Groups(gl).Get(g);
      const int commands = records.Commands(gl, g).Count();
      const int tx = records.Packets(gl, g, 1).Count();
      const int rx = records.Packets(gl, g, 2).Count();
      FUZZ_CHECK(group.CommandCount == commands && commands <= 1000);
      FUZZ_CHECK(group.TxCount == tx && tx <= 1000);
      FUZZ_CHECK(group.RxCount == rx && rx <= 1000);
      for (int p = 0; p < tx; ++p)
        FUZZ_CHECK(records.Packets(gl, g, 1).Get(p)->ItemCount == records.PacketItems(gl, g, 1, p).Count());
    }
  }
  for (int i = 0; i < doc.Parts().records.BACnets().Count(); ++i)
    FUZZ_CHECK(doc.Parts().records.GetBACnetObjectCount(i) <= 256);
  // A pasted set keeps the row counts of its image; rows are addressed up to 256 only.
  for (int i = 0; i < doc.Parts().records.ModbusAdvances().Count(); ++i) {
    for (const auto& t : doc.Parts().records.ModbusAdvances().Get(i)->tables) FUZZ_CHECK(t.UsedRows() <= 256);
  }
  const std::vector<std::uint8_t> saved = doc.SaveToBytes();
  blx::ProjectRecords again;
  FUZZ_CHECK(blx::LoadProject(saved, again) == blx::ProjectLoad::kOk);
  return 0;
}
