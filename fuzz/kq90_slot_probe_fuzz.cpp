// KQ-90's search fed arbitrary probe replies and slot-word answers: whatever
// comes, the table holds at most its nodes, each a controller named
// "BLX Device" and known once, and its start line stays well formed.
#include <set>
#include <string>

#include "fuzz/support/check.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/kq90_network.h"
#include "modules/kq90/core/brellix_start.h"
#include "modules/kq90/core/kq90_profile.h"
#include "modules/kq90/core/slot_search.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static fw::NodeTable nodes(kq90::Profile());
  nodes.Clear();
  fuzz::Kq90Network net(data, size);
  fuzz::SilentUi ui;
  fuzz::SilentProgress progress;
  kq90::SlotSearch search(nodes, net, net, ui, progress);
  search.BroadcastSearch();

  FUZZ_CHECK(nodes.Count() <= fw::NodeTable::kMaxNodes);
  std::set<std::string> macs;
  for (int i = 0; i < nodes.Count(); ++i) {
    const fw::NodeRecord& n = nodes[i];
    FUZZ_CHECK(n.NodeName() == kq90::kNodeName);
    if (net.GetCommType() == 1) {
      FUZZ_CHECK(kq90::IsControllerType(n.header.TypeCode()));
      const auto mac = n.header.Mac();
      FUZZ_CHECK(macs.insert(std::string(mac.begin(), mac.end())).second);
    } else {
      FUZZ_CHECK(n.IpAddress() == 0);
    }
    const std::string text = kq90::BrellixParameterText(1033, net, n.IpAddress());
    FUZZ_CHECK(text.size() >= 2 && text.front() == '"' && text.back() == '"');
  }
  FUZZ_CHECK(net.GetCommType() == 1 || nodes.Count() <= 1);
  return 0;
}
