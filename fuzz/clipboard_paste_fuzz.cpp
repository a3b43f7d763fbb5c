// What another program leaves on the clipboard, pasted: as text into the
// Data Exchange grid at any cell (all or nothing: refused leaves every cell
// as it was), as a list body into the gateway's monitor address grid (only
// whole lists, which copy back the same), and as bytes or text into the
// byte view (the data grows by what was pasted over the selection at most).
#include <memory>
#include <string>
#include <vector>

#include "common/core/byte_view/byte_view_clipboard.h"
#include "common/core/byte_view/byte_view_model.h"
#include "fuzz/support/check.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/input_reader.h"
#include "modules/framework/core/grids/data_exchange_grid.h"
#include "modules/gateway/core/device_monitor_pages.h"

namespace {

std::vector<std::string> Texts(const fw::GridModel& grid) {
  std::vector<std::string> texts;
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Columns(); ++c) texts.push_back(grid.Text(c, r) + (grid.Cell(c, r).checked ? "#" : ""));
  }
  return texts;
}

void PasteIntoTable(fuzz::InputReader& in) {
  fuzz::FakeDocument& d = fuzz::SharedDocument();
  d.AddNode(1, 0x7F000002);
  fw::MyCug2 grid;
  grid.SetDocument(d.doc.get());
  grid.OnSetup();
  grid.GotoCell(in.Byte() % grid.Columns(), in.Byte() % grid.Rows());
  const auto bytes = in.Rest();
  const auto before = Texts(grid);
  if (!grid.PasteText(std::string(bytes.begin(), bytes.end()))) FUZZ_CHECK(Texts(grid) == before);
  FUZZ_CHECK(grid.Rows() == 48 && grid.Columns() == fw::MyCug2::kColumns);
}

void PasteIntoMonitor(fuzz::InputReader& in) {
  const bool words = in.Byte() & 1;
  std::unique_ptr<fw::MonitorAddressGrid> grid;
  if (words) {
    grid = std::make_unique<gw::MyCug8_1>();
  } else {
    grid = std::make_unique<gw::MyCug7_1>();
  }
  grid->SetSelectedRows({in.Byte() % grid->Rows()});
  const auto body = in.Rest();
  const auto before = Texts(*grid);
  if (!grid->Paste(body)) {
    FUZZ_CHECK(Texts(*grid) == before);
    return;
  }
  // Every complete row reads back as an entry the grid can copy again.
  std::vector<int> rows;
  for (int r = 0; r < grid->Rows(); ++r) rows.push_back(r);
  grid->SetSelectedRows(rows);
  const auto copied = grid->CopySelected();
  FUZZ_CHECK(copied.size() >= 4 && (copied.size() - 4) % 6 == 0);
}

void PasteIntoByteView(fuzz::InputReader& in) {
  qrv::ByteViewModel view;
  const auto start = in.Chunk();
  view.SetData(start);
  view.SetBytesPerRow(1 + in.Byte() % 32);
  view.SetClientRows(1 + in.Byte() % 20);
  const int length = static_cast<int>(start.size());
  view.SetSel(in.Word() % (length + 1), in.Word() % (length + 1));
  view.SetCaret(length ? in.Word() % length : 0, (in.Byte() & 1) ? qrv::ByteColumn::HexHigh : qrv::ByteColumn::Chars);
  qrv::MemoryByteClipboard clipboard;
  const bool asText = in.Byte() & 1;
  const auto content = in.Rest();
  if (asText) {
    clipboard.PutTextOnly(std::string(content.begin(), content.end()));
  } else {
    clipboard.Put(content, "");
  }
  view.Paste(clipboard);
  FUZZ_CHECK(view.Data().size() <= start.size() + content.size());
  const auto [selStart, selEnd] = view.OrderedSelection();
  FUZZ_CHECK(selStart >= 0 && selStart <= selEnd && selEnd <= static_cast<int>(view.Data().size()));
  FUZZ_CHECK(view.Caret() >= 0 && view.Caret() <= static_cast<int>(view.Data().size()));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::InputReader in(data, size);
  switch (in.Byte() % 3) {
    case 0:
      PasteIntoTable(in);
      break;
    case 1:
      PasteIntoMonitor(in);
      break;
    default:
      PasteIntoByteView(in);
      break;
  }
  return 0;
}
