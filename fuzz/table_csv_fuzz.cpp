// The CSV files of the exchange tables (Data Exchange, MELSEC) imported into
// a grid: a refused file leaves every cell as it was; an accepted one
// exports and imports again to the same cells (hex digits in either case).
#include <algorithm>
#include <cctype>
#include <memory>
#include <string>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "modules/framework/core/grids/data_exchange_grid.h"
#include "modules/kq40/core/melsec_grid.h"

namespace {

std::vector<std::string> Texts(const fw::GridModel& grid) {
  std::vector<std::string> texts;
  for (int r = 0; r < grid.Rows(); ++r) {
    for (int c = 0; c < grid.Columns(); ++c) {
      std::string t = grid.Text(c, r);
      std::transform(t.begin(), t.end(), t.begin(), [](unsigned char ch) { return static_cast<char>(std::toupper(ch)); });
      texts.push_back(t + (grid.Cell(c, r).checked ? "#" : ""));
    }
  }
  return texts;
}

template <typename Grid>
void ImportInto(const std::string& path) {
  fuzz::FakeDocument& d = fuzz::SharedDocument();
  d.AddNode(1, 0x7F000002);
  Grid grid;
  grid.SetDocument(d.doc.get());
  grid.OnSetup();
  const auto before = Texts(grid);
  if (!grid.ImportCsv(path)) {
    FUZZ_CHECK(Texts(grid) == before);
    return;
  }
  const auto imported = Texts(grid);
  const std::string out = fuzz::TempFolder() + "/export.csv";
  FUZZ_CHECK(grid.ExportCsv(out));
  // Entries the file cleared export with no address, which an import
  // refuses; refused or not, the cells stay as imported.
  grid.ImportCsv(out);
  FUZZ_CHECK(Texts(grid) == imported);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string path = fuzz::WriteTempFile("table.csv", data + 1, size - 1);
  if (data[0] & 1) {
    ImportInto<kq40::MyCug4>(path);
  } else {
    ImportInto<fw::MyCug2>(path);
  }
  return 0;
}
