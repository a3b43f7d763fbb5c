// Seeds of the Brellix targets, from the document's own writers: project
// files, the clipboard stream of every type, and packet items of each class.
#include "fuzz/seeds/brellix_seeds.h"

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "support/rich_project.h"

namespace fuzzseeds {

void BrellixSeeds(const PutFn& put) {
  using namespace blx;
  {
    CBrellixDoc doc;
    doc.OnNewDocument();
    put("blx_project", "empty", doc.SaveToBytes());
    blxtest::BuildRichProject(doc);
    put("blx_project", "rich", doc.SaveToBytes());
  }
  CBrellixDoc doc;
  doc.OnNewDocument();
  blxtest::BuildRichProject(doc);
  struct Copy {
    int type, first, second;
    std::vector<int> rows;
    const char* name;
  };
  const Copy copies[] = {
      {kPasteGroupList, -1, -1, {0}, "group-list"}, {kPasteGroup, 0, -1, {0, 1}, "groups"},
      {kPasteCommand, 0, 0, {0, 1, 2}, "commands"},   {kPasteTxPacket, 0, 0, {0}, "tx-packet"},
      {kPasteRxPacket, 0, 0, {0}, "rx-packet"},       {kPasteModAdv, -1, -1, {0}, "modadv"},
      {kPasteModAdvRw, -1, 0, {0, 1}, "modadv-rows"}, {kPasteBACnetRow, 0, -1, {0, 1}, "bacnet-rows"},
  };
  for (const Copy& c : copies) {
    std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(0)};
    // The first byte picks the paste type (its index among the twelve).
    static const int kTypes[] = {1, 2, 3, 4, 5, 9, 10, 11, 12, 13, 14, 15};
    for (std::uint8_t i = 0; i < 12; ++i) {
      if (kTypes[i] == c.type) seed[0] = i;
    }
    const auto bytes = doc.CopyItems(c.type, c.first, c.second, c.rows);
    seed.insert(seed.end(), bytes.begin(), bytes.end());
    put("blx_clipboard", c.name, seed);
  }
  for (int kind = 1; kind <= 2; ++kind) {
    const PacketHead& p = *doc.GetPacket(0, 0, kind, 0);
    for (std::size_t i = 0; i < p.items.size(); ++i) {
      const PacketMsg& item = *p.items[i];
      std::vector<std::uint8_t> seed{static_cast<std::uint8_t>(kind), item.ItemClass, item.ItemFormat,
                                     static_cast<std::uint8_t>(item.DataLength & 0xFF),
                                     static_cast<std::uint8_t>(item.DataLength >> 8)};
      seed.insert(seed.end(), item.Data.begin(), item.Data.end());
      put("blx_item_text", "item-" + std::to_string(kind) + "-" + std::to_string(i), seed);
    }
  }
}

}  // namespace fuzzseeds
