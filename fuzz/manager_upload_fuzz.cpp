// Brellix's manager-route uploads fed arbitrary replies: the input is a
// sequence of reply frames (a 16-bit big-endian length, then the frame),
// one per RecvCommMan call. Whatever comes back, the records stay within
// their tables and the project saves and reloads as it was; a BACnet upload
// whose first read fails, and a refused group-list or sequence upload,
// change nothing.
#include <cstring>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/project_file.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/transfer/manager_route.h"
#include "fuzz/support/check.h"
#include "fuzz/support/manager_replay_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  blx::CBrellixDoc doc;
  doc.Parts().records.comm[blx::kPLCSeries] = blx::kOrunel;
  doc.Parts().records.comm[blx::kAutoRetry] = 1;
  if (!doc.Parts().edits.AddModule()) return 0;
  doc.Parts().records.Modules().Get(0)->Rack = 1;
  doc.Parts().records.Modules().Get(0)->Slot = 2;
  doc.Parts().records.BACnets().Get(0)->Rack = 1;
  doc.Parts().records.BACnets().Get(0)->Slot = 2;
  fuzz::ManagerReplayLink link(data, size);
  blx::ManagerRoute transfers(doc.TransferSide(), link);
  const std::vector<std::uint8_t> before = doc.SaveToBytes();
  const bool bacnet = transfers.UploadBacnetByManager(1, 0, 1, 2);
  if (!bacnet && link.calls == 1) FUZZ_CHECK(doc.SaveToBytes() == before);
  transfers.UploadModuleParamsByManager(1, 0, 1, 2);
  transfers.UploadModuleParamsByManager(1, 0, 2, 3);
  for (int port : {1, 2}) {
    const std::vector<std::uint8_t> held = doc.SaveToBytes();
    const bool done = port == 1 ? transfers.UploadGroupListsByManager(1, 0, 1, 2)
                                : transfers.UploadSequencesByManager(1, 0, 1, 2, 1);
    if (!done) FUZZ_CHECK(doc.SaveToBytes() == held);
  }
  transfers.UploadModAdvByManager(1, 0, 1, 2, 2);
  for (int i = 0; i < doc.Parts().records.ModbusAdvances().Count(); ++i)
    for (const auto& t : doc.Parts().records.ModbusAdvances().Get(i)->tables)
      FUZZ_CHECK(t.ItemCount <= blx::kTableRows);
  for (int i = 0; i < doc.Parts().records.BACnets().Count(); ++i) {
    const blx::BACnet& b = *doc.Parts().records.BACnets().Get(i);
    FUZZ_CHECK(b.ObjectCount <= blx::kTableRows);
    for (const auto& d : b.desc) FUZZ_CHECK(d.length <= 32);
  }
  const std::vector<std::uint8_t> saved = doc.SaveToBytes();
  blx::ProjectRecords again;
  FUZZ_CHECK(blx::LoadProject(saved, again) == blx::ProjectLoad::kOk);
  FUZZ_CHECK(blx::StoreProject(again) == saved);
  return 0;
}
