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
#include "support/document_harness.h"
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
struct PageHarness : ModulePage<Harness, Dlg> {
  std::string Path(const std::string& name) { return this->h.dir.path() + "/" + name; }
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
