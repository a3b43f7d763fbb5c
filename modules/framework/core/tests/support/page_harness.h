// A settings page on a KQ-40 document core over one scripted device: the
// harness, the page's recorded window side (and its grid's, for a page
// with a grid), the page opened on node 0, the write payloads it sent, and
// what the grid tests do to cells and files.
#pragma once

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"
#include "support/fakes.h"
#include "support/harness.h"

namespace fwtest {

// The payload of each write request the link was sent, in order; only
// those of one block when it is given.
inline std::vector<Bytes> WritePayloads(const FakeLink& link, std::optional<int> block = std::nullopt) {
  std::vector<Bytes> writes;
  for (const Bytes& r : link.sentRequests) {
    const auto header = fw::RequestHeader::FromBytes(r.data());
    if (header.CommandOrStatus() == fw::kCmdWrite && (!block || header.BlockId() == *block))
      writes.emplace_back(r.begin() + fw::RequestHeader::kSize, r.end());
  }
  return writes;
}

template <typename Dlg>
struct PageHarness {
  Harness h;
  FakePageSite site;
  FakeGridSite grid;  // the grid's window side, for a page with a grid
  Dlg page;

  // The link answers as this one device; the document searches and opens
  // node 0, the page (and its grid) gets its sites and initialises, and
  // the requests so far are forgotten. False when the node did not open
  // (the page is left untouched then).
  bool OpenPage(const FakeDevice& device) {
    h.link.devices = {device};
    h.doc->SearchModules();
    if (!h.doc->OpenNode(0)) return false;
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    if constexpr (requires(Dlg& d) { d.Grid().SetSite(&grid); }) page.Grid().SetSite(&grid);
    page.OnInitDialog();
    h.link.sentRequests.clear();
    return true;
  }
  std::string Path(const std::string& name) { return h.dir.path() + "/" + name; }
};

// Types text into a cell as the user would and commits it.
template <typename Grid>
bool TypeInCell(Grid& g, int column, int row, const std::string& text) {
  g.GotoCell(column, row);
  EXPECT_TRUE(g.StartEdit(column, row)) << column << "," << row;
  return g.FinishEdit(text);
}

// Every cell's text row by row, each row ended by "x" for a ticked box.
template <typename Grid>
std::vector<std::string> AllTexts(Grid& g) {
  std::vector<std::string> texts;
  for (int r = 0; r < g.Rows(); ++r) {
    for (int c = 0; c < Grid::kColumns; ++c) texts.push_back(g.Text(c, r));
    texts.push_back(g.Cell(0, r).checked ? "x" : "");
  }
  return texts;
}

inline void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

inline std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace fwtest
