// Brellix's controller-route uploads fed arbitrary window answers: the input
// is a sequence of controller replies (a 16-bit big-endian length, then the
// status byte and the payload), one per ResponseKestoCR call; an exhausted
// input is a silent controller. Whatever comes back, the records stay within
// their tables and the project saves and reloads; an upload refused before
// it adds or fills a record leaves the project as it was.
#include <cstring>
#include <initializer_list>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/project_file.h"
#include "brellix/core/transfer/controller_route.h"
#include "fuzz/support/check.h"

namespace {

class ReplayLink : public blx::ControllerLink {
 public:
  ReplayLink(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  int RequestKestoCR(int, int, int, int, int, int, int, int, const std::uint8_t*) override { return 0; }
  int ReadSelect(int, int) override { return 1; }
  int ResponseKestoCR(int, int, int* status, std::uint8_t* buffer, comm::io::ReplyWait) override {
    if (m_at + 3 > m_size) {
      *status = 0;
      return -1;
    }
    std::size_t n = static_cast<std::size_t>(m_data[m_at] << 8 | m_data[m_at + 1]);
    m_at += 2;
    n = std::min({n, m_size - m_at, std::size_t{256}});
    if (n == 0) {
      *status = 0;
      return -1;
    }
    *status = m_data[m_at];
    std::memcpy(buffer, m_data + m_at + 1, n - 1);
    m_at += n;
    return static_cast<int>(n - 1);
  }
  int Request(int, int, int, int, const std::uint8_t*, int) override { return 0; }
  int Response(int, int, int*, int*, std::uint8_t*, comm::io::ReplyWait) override { return -1; }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

bool OneOf(int result, std::initializer_list<int> codes) {
  for (int c : codes)
    if (result == c) return true;
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Route = blx::ControllerRoute;
  blx::CBrellixDoc doc;
  doc.Parts().records.comm[blx::kPLCSeries] = 0;
  doc.Parts().records.comm[blx::kCommType] = 0;
  doc.Parts().records.comm[blx::kAutoRetry] = 1;
  constexpr int kPosition = 103;  // extension 4
  if (!doc.Parts().edits.AddModule() || !doc.Parts().edits.AddGroupList()) return 0;
  doc.Parts().records.Modules().Get(0)->Slot = 4;
  doc.Parts().records.BACnets().Get(0)->Slot = 4;
  doc.Parts().records.GroupLists().Get(0)->Slot = 4;
  ReplayLink link(data, size);
  Route route(doc.TransferSide(), link);

  // Each upload with the results that must leave the project untouched.
  std::vector<std::uint8_t> before = doc.SaveToBytes();
  int r = route.UploadModuleParamsByPlc(1, 0, kPosition);
  if (OneOf(r, {-1, -2, -3})) FUZZ_CHECK(doc.SaveToBytes() == before);
  before = doc.SaveToBytes();
  r = route.UploadModAdvByPlc(1, 0, kPosition, 1);
  if (OneOf(r, {-1, -2, -3})) FUZZ_CHECK(doc.SaveToBytes() == before);
  before = doc.SaveToBytes();
  r = route.UploadGroupListsByPlc(1, 0, kPosition);
  if (r != 1) FUZZ_CHECK(doc.SaveToBytes() == before);
  before = doc.SaveToBytes();
  r = route.UploadSequencesByPlc(1, 0, kPosition, 2);
  if (OneOf(r, {-1, -2, -3, -4, -5, -6, -7, -11})) FUZZ_CHECK(doc.SaveToBytes() == before);
  before = doc.SaveToBytes();
  r = route.UploadBacnetByPlc(1, 0, kPosition);
  if (OneOf(r, {-1, -2, -3, Route::kBacnetCountTooLarge})) FUZZ_CHECK(doc.SaveToBytes() == before);
  route.UploadHistoryByPlc(1, 0, kPosition);

  for (int i = 0; i < doc.Parts().records.BACnets().Count(); ++i) {
    const blx::BACnet& b = *doc.Parts().records.BACnets().Get(i);
    FUZZ_CHECK(b.ObjectCount <= blx::kTableRows);
    for (const auto& d : b.desc) FUZZ_CHECK(d.length <= 32);
  }
  for (int i = 0; i < doc.Parts().records.ModbusAdvances().Count(); ++i)
    for (const auto& t : doc.Parts().records.ModbusAdvances().Get(i)->tables) {
      FUZZ_CHECK(t.ItemCount <= blx::kTableRows);
      for (const auto& d : t.desc) FUZZ_CHECK(d.length <= 32);
    }
  const std::vector<std::uint8_t> saved = doc.SaveToBytes();
  blx::ProjectRecords again;
  FUZZ_CHECK(blx::LoadProject(saved, again) == blx::ProjectLoad::kOk);
  const std::vector<std::uint8_t> resaved = blx::StoreProject(again);
  blx::ProjectRecords third;
  FUZZ_CHECK(blx::LoadProject(resaved, third) == blx::ProjectLoad::kOk);
  FUZZ_CHECK(blx::StoreProject(third) == resaved);
  return 0;
}
