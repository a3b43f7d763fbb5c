// The "Analog Input/Output Module" page on a scripted KQ-10 and a Modbus
// side that answers like the gateway's module registers: the tree from the
// shipped EDS file for the fitted modules, present values from one read
// per module, ticks that move registers between the lists, Apply writing
// the runs, Clean, and what a failed link or a bad EDS file leaves.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>

#include "modules/kq10/core/extensions_page.h"
#include "support/fake_grid_site.h"
#include "support/kq10_harness.h"

namespace {

using fwtest::Bytes;
using kq10::CExtensionsDlg;
using kq10::MyCug10;

// Holding registers as the gateway serves its modules' registers.
struct ModuleRegisters : fw::ModbusLink {
  // An address with no entry here reads as 0, so a test lists just the registers whose value it
  // checks.
  std::map<std::uint16_t, std::uint16_t> regs;
  std::vector<std::string> requests;  // "station function first count"
  // When set, ReadSelect returns 0, so the page waits for a reply that does not come, although the
  // link opened and the request was taken.
  bool silent = false;
  int openResult = 0;
  // RequestData leaves the range here and ResponseData answers it, so a reply belongs to the
  // latest request.
  std::uint16_t first = 0, count = 0;

  int OpenModbusSerial(const char*, int, int, char, int, int) override { return openResult; }
  int OpenModbusTCPSocket(std::uint32_t) override { return openResult; }
  int CloseSerial() override { return 0; }
  int CloseSocket() override { return 0; }
  int ReadSelect(int) override { return silent ? 0 : 1; }
  // The data is a Modbus read request's four bytes, start address then register count, high byte
  // first. The bytes 30 00 00 0A to station 1 with function 3 are logged as "1 3 3000 10". Another
  // length returns -1, is not logged and leaves the earlier range in place.
  int RequestData(int station, int function, const unsigned char* data, int length) override {
    if (length != 4) return -1;
    first = static_cast<std::uint16_t>(data[0] << 8 | data[1]);
    count = static_cast<std::uint16_t>(data[2] << 8 | data[3]);
    char text[48];
    std::snprintf(text, sizeof text, "%d %d %04X %d", station, function, first, count);
    requests.emplace_back(text);
    return length;
  }
  // Answers the stored range with two bytes per register, high byte first. The length is in bytes,
  // so ten registers give 20.
  int ResponseData(int* length, int* function, unsigned char* buffer) override {
    for (int i = 0; i < count; ++i) {
      // Looks the key up first because operator[] would insert an entry for an address the test
      // did not set.
      const std::uint16_t v = regs.count(first + i) ? regs[first + i] : 0;
      buffer[2 * i] = static_cast<unsigned char>(v >> 8);
      buffer[2 * i + 1] = static_cast<unsigned char>(v & 0xFF);
    }
    *function = 3;
    *length = 2 * count;
    return *length;
  }
};

// Block 0x0B with these slot codes; block 0x22 station 1; block 0x28 empty.
fwtest::FakeDevice Gateway(std::vector<std::uint16_t> slots, Bytes runs = {}) {
  // Starts from the harness's device so that the other blocks hold something to read, then shapes
  // the three blocks the page depends on.
  fwtest::FakeDevice d = kq10test::Kq10(1);
  Bytes& status = d.blocks[0x0B];
  // The harness fills blocks with nonzero bytes, which would otherwise read as slot codes.
  std::fill(status.begin(), status.end(), 0);
  // The number of slots is the word at offset 50 and the codes follow from 52, two bytes apart.
  // For {0x49, 0x14F, 0x0123} that puts 3 at 50, 0x49 at 52, 0x14F at 54 and 0x0123 at 56.
  fw::PutBE16(&status[50], static_cast<std::uint16_t>(slots.size()));
  for (std::size_t i = 0; i < slots.size(); ++i) fw::PutBE16(&status[52 + 2 * i], slots[i]);
  fw::PutBE16(&d.blocks[0x22][4], 1);
  Bytes& mapping = d.blocks[0x28];
  std::fill(mapping.begin(), mapping.end(), 0);
  // Runs start after the four mask bytes. Each takes four bytes: a count, a zero and the first
  // address high byte first, so {2, 0, 0x30, 0x00} covers 0x3000 and 0x3001. Bytes from 4 on are
  // the read list. The caller must keep the runs within the block.
  std::copy(runs.begin(), runs.end(), mapping.begin() + 4);
  return d;
}

std::string ShippedFolder() { return std::string(std::getenv("QRV_SOURCE_DIR")) + "/modules/kq10"; }

// Gives the page the answer a test has chosen. The base call comes first so that the box is still
// recorded in boxes.
struct AnsweringSite : fwtest::FakePageSite {
  fw::BoxAnswer answer = fw::BoxAnswer::Ok;
  fw::BoxAnswer MessageBox(int id, const std::string& text, fw::BoxStyle style) override {
    FakePageSite::MessageBox(id, text, style);
    return answer;
  }
};

struct Fixture : fwtest::DocumentHarness<kq10::CKQ10DocCore> {
  ModuleRegisters modbus;
  AnsweringSite site;
  // The grid has a site of its own. Its messages, such as 944 for a full list, land here and do
  // not appear in PageBoxes.
  fwtest::FakeGridSite gridSite;
  CExtensionsDlg page;

  // The order matters: the device must be on the link before the search, and OpenNode must have
  // read its blocks before the page gets the document, since the page takes its modules and lists
  // from them.
  explicit Fixture(const fwtest::FakeDevice& device, const std::string& edsFolder = ShippedFolder()) {
    Make(kq10::Profile(), fw::ModbusServices{modbus, [](std::uint32_t) {}});
    link.devices = {device};
    doc->SearchModules();
    EXPECT_TRUE(doc->OpenNode(0));
    page.SetEdsSource(edsFolder, 1033);
    page.SetDocument(doc.get());
    page.SetSite(&site);
    page.Grid().SetSite(&gridSite);
    // Drops the requests of the search and the block reads, so the tests see what the page itself
    // sends.
    link.sentRequests.clear();
  }
  MyCug10& grid() { return page.Grid(); }
  // One grid row as text, with the two tick columns turned into "x" or "-", so that a whole row
  // can be compared at once.
  std::vector<std::string> Row(int row) {
    std::vector<std::string> cells;
    for (int c = 0; c < MyCug10::kColumns; ++c) {
      if (c == MyCug10::kRead || c == MyCug10::kWrite)
        cells.push_back(grid().Cell(c, row).checked ? "x" : "-");
      else
        cells.push_back(grid().Text(c, row));
    }
    return cells;
  }
  // The payloads of the writes to block 0x28, in sending order. The request header is cut off, so
  // offset 0 here is offset 0 of the block. The read-back after a write has another command and is
  // left out.
  std::vector<Bytes> Writes28() const {
    std::vector<Bytes> writes;
    for (const Bytes& r : link.sentRequests) {
      const auto h = fw::RequestHeader::FromBytes(r.data());
      if (h.CommandOrStatus() == fw::kCmdWrite && h.BlockId() == 0x28)
        writes.emplace_back(r.begin() + fw::RequestHeader::kSize, r.end());
    }
    return writes;
  }
  std::vector<int> PageBoxes() const {
    std::vector<int> ids;
    for (const auto& b : site.boxes) ids.push_back(b.id);
    return ids;
  }
};

using Cells = std::vector<std::string>;

TEST(ExtensionsPage, TheFittedModulesShowWithOneReadOfTheFirst) {
  // Three slots are fitted, but 0x0123 names no known module: it gets no tree item and raises no
  // message.
  Fixture f(Gateway({0x49, 0x14F, 0x0123}));
  f.modbus.regs = {{0x3000, 0xFF85}, {0x3004, 0x0002}, {0x3009, 0x0001}};
  f.page.OnInitDialog();
  EXPECT_EQ(f.page.ProductName(), "KQ-10 Extension Modules");
  EXPECT_EQ(f.page.TreeItems(), (std::vector<std::string>{"1: Kesto-E73", "2: Kesto-E335"}));
  EXPECT_EQ(f.page.SelectedModule(), 0);
  EXPECT_EQ(f.page.Title(), "Analog Input/Output Module 1: Kesto-E73");
  // One request covers the module's ten registers. Row n shows address 0x3000 + n, so 0x3004 is
  // row 4.
  EXPECT_EQ(f.modbus.requests, (std::vector<std::string>{"1 3 3000 10"}));
  EXPECT_TRUE(f.page.IsControlEnabled(CExtensionsDlg::IDC_CLEAN));
  EXPECT_TRUE(f.PageBoxes().empty());
  // The grid keeps its 49 rows whatever the module has. Rows past the last register are blank
  // except for the format.
  ASSERT_EQ(f.grid().Rows(), 49);
  EXPECT_EQ(f.Row(0), (Cells{"-", "-", "#00", "R", "CH0 Input Value", "HFF85", "Hex", "3000", "FF85"}));
  EXPECT_EQ(f.Row(4), (Cells{"-", "-", "#04", "R/W", "CH0 Input Range", "H0002", "Hex", "3004", "0002"}));
  EXPECT_EQ(f.Row(9), (Cells{"-", "-", "#09", "R", "Module Status", "H0001", "Hex", "3009", "0001"}));
  EXPECT_EQ(f.Row(10), (Cells{"-", "-", "", "", "", "", "Hex", "", ""}));
  EXPECT_EQ(f.grid().SideText(48), "48");
  EXPECT_FALSE(f.page.IsModified());

  // The second module: its registers from 0x3032, one read.
  f.modbus.regs[0x3032] = 0x1234;
  f.page.OnTreeSelChanged(1);
  // This module has nine registers in the EDS file and the first has ten, so the count in the
  // request follows the module.
  EXPECT_EQ(f.modbus.requests.back(), "1 3 3032 9");
  EXPECT_EQ(f.page.Title(), "Analog Input/Output Module 2: Kesto-E335");
  EXPECT_EQ(f.Row(0), (Cells{"-", "-", "#00", "R", "CH0 Input Value", "H1234", "Hex", "3032", "1234"}));
  EXPECT_EQ(f.Row(2), (Cells{"-", "-", "#02", "R/W", "CH0 Output Value", "H0000", "Hex", "3034", "0000"}));
  // The root changes nothing.
  f.page.OnTreeSelChanged(-1);
  EXPECT_EQ(f.page.ShownModule(), 1);
  EXPECT_EQ(f.modbus.requests.size(), 2u);
}

TEST(ExtensionsPage, TicksMoveRegistersAndApplyWritesTheRuns) {
  Fixture f(Gateway({0x49}));
  f.page.OnInitDialog();
  // Write on a read-only register does nothing; Read adds it.
  f.grid().LeftClick(MyCug10::kWrite, 0, true);
  EXPECT_FALSE(f.page.IsModified());
  f.grid().LeftClick(MyCug10::kRead, 0, true);
  f.grid().LeftClick(MyCug10::kRead, 1, true);
  f.grid().LeftClick(MyCug10::kWrite, 4, true);
  EXPECT_TRUE(f.page.IsModified());
  EXPECT_EQ(f.page.ChangeMask(), 0x80000000u);
  // Read on a written row moves it to the read list.
  f.grid().LeftClick(MyCug10::kRead, 4, true);
  EXPECT_EQ(f.Row(4)[0], "x");
  EXPECT_EQ(f.Row(4)[1], "-");
  EXPECT_FALSE(f.page.Lists().write.Contains(0x3004));
  // Row 5 stays in the write list, so that the block written below has a run in both halves.
  f.grid().LeftClick(MyCug10::kWrite, 5, true);
  // An empty row has no access.
  f.grid().LeftClick(MyCug10::kRead, 20, true);
  // The list controls wait for the apply.
  EXPECT_TRUE(f.page.ReadRows().empty());

  ASSERT_TRUE(f.page.OnApply());
  const auto writes = f.Writes28();
  ASSERT_EQ(writes.size(), 1u);
  const Bytes& w = writes[0];
  ASSERT_EQ(w.size(), 528u);
  // The mask 0x80000000 goes out high byte first as 80 00 00 00. The read ticks 0x3000, 0x3001 and
  // 0x3004 become two runs, two registers from 0x3000 and one from 0x3004, because the gap at
  // 0x3002 ends the first.
  EXPECT_EQ(Bytes(w.begin(), w.begin() + 12), (Bytes{0x80, 0, 0, 0, 2, 0, 0x30, 0x00, 1, 0, 0x30, 0x04}));
  EXPECT_EQ(Bytes(w.begin() + 12, w.begin() + 16), (Bytes{0, 0, 0, 0}));
  // The write list starts at 260, which is 4 + 64 * 4: the read list keeps room for 64 runs
  // however few it uses.
  EXPECT_EQ(Bytes(w.begin() + 260, w.begin() + 268), (Bytes{1, 0, 0x30, 0x05, 0, 0, 0, 0}));
  EXPECT_FALSE(f.page.IsModified());
  EXPECT_EQ(f.page.ChangeMask(), 0u);
  using Row = CExtensionsDlg::ListRow;
  // A run of two registers shows as two rows. The columns are the position in the list, the
  // module's number counted from 1, and the register's offset within the module.
  EXPECT_EQ(f.page.ReadRows(), (std::vector<Row>{{"1", "1", "#00"}, {"2", "1", "#01"}, {"3", "1", "#04"}}));
  EXPECT_EQ(f.page.WriteRows(), (std::vector<Row>{{"1", "1", "#05"}}));
  // The device's block now holds the runs, and the reloaded grid ticks them.
  EXPECT_EQ(f.Row(5)[1], "x");
}

TEST(ExtensionsPage, AFailedLinkOrWriteKeepsTheEdits) {
  Fixture f(Gateway({0x49}));
  f.page.OnInitDialog();
  f.grid().LeftClick(MyCug10::kRead, 0, true);
  // The link does not open, so the edits have to survive in the lists, the ticks and the modified
  // flag.
  f.link.openResult = -1;
  f.page.OnApply();
  EXPECT_EQ(f.PageBoxes(), std::vector<int>{825});
  EXPECT_TRUE(f.page.IsModified());
  EXPECT_TRUE(f.page.Lists().read.Contains(0x3000));
  EXPECT_EQ(f.Row(0)[0], "x");

  f.link.openResult = 1;
  // Now the link opens but replies arrive empty. The write itself fails, which has its own
  // message, 828.
  f.link.tamper = [](Bytes& reply, int) { reply.clear(); };
  f.page.OnApply();
  EXPECT_EQ(f.PageBoxes(), (std::vector<int>{825, 828}));
  EXPECT_TRUE(f.page.IsModified());
  // The mask must outlast the failure, since the next Apply has to send the block again.
  EXPECT_EQ(f.page.ChangeMask(), 0x80000000u);

  f.link.tamper = nullptr;
  // Removes what the failed tries sent, so the count below is that of the last Apply alone.
  f.link.sentRequests.clear();
  f.page.OnApply();
  ASSERT_EQ(f.Writes28().size(), 1u);
  // Byte 4 is the count of the first read run: the one register ticked before the failures.
  EXPECT_EQ(f.Writes28()[0][4], 1);
  EXPECT_FALSE(f.page.IsModified());
}

TEST(ExtensionsPage, CleanAsksAndWritesEmptyRunsAtOnce) {
  Fixture f(Gateway({0x49}, {2, 0, 0x30, 0x00}));
  f.page.OnInitDialog();
  EXPECT_EQ(f.page.ReadRows().size(), 2u);
  // Cancel must leave both the device and the lists as they were.
  f.site.answer = fw::BoxAnswer::Cancel;
  f.page.OnCleanMappingList();
  EXPECT_EQ(f.site.boxes.back().text, "Clean mapping lists?");
  EXPECT_TRUE(f.Writes28().empty());
  EXPECT_EQ(f.page.ReadRows().size(), 2u);

  // A link that does not open keeps the emptied lists for the next Apply.
  f.site.answer = fw::BoxAnswer::Ok;
  f.link.openResult = -1;
  f.page.OnCleanMappingList();
  EXPECT_TRUE(f.Writes28().empty());
  EXPECT_TRUE(f.page.IsModified());
  EXPECT_EQ(f.Row(0)[0], "-");
  f.link.openResult = 1;
  // Cleaning again, now with a working link, writes without an Apply. The failed try sent no
  // write, so one is found.
  f.page.OnCleanMappingList();
  ASSERT_EQ(f.Writes28().size(), 1u);
  // Both lists are zero from end to end, and just the mask's top byte is set.
  Bytes expected(528, 0);
  expected[0] = 0x80;
  EXPECT_EQ(f.Writes28()[0], expected);
  EXPECT_TRUE(f.page.ReadRows().empty());
}

TEST(ExtensionsPage, ListClicksShowTheRegistersModule) {
  // 0x3035 is 0x3032 + 3, the fourth register of the second module, so a click on it has to change
  // both the module and the row.
  Fixture f(Gateway({0x49, 0x49}, {1, 0, 0x30, 0x35}));
  f.modbus.regs = {{0x3003, 0x0A0A}, {0x3035, 0x0B0B}};
  f.page.OnInitDialog();
  EXPECT_EQ(f.page.TreeItems(), (std::vector<std::string>{"1: Kesto-E73", "2: Kesto-E73"}));
  EXPECT_EQ(f.Row(3)[5], "H0A0A");
  f.page.OnReadListClick(0);
  EXPECT_EQ(f.page.SelectedModule(), 1);
  // The grid scrolls until the clicked register is its top row.
  EXPECT_EQ(f.grid().TopRow(), 3);
  EXPECT_EQ(f.Row(3), (Cells{"x", "-", "#03", "R", "CH3 Input Value", "H0B0B", "Hex", "3035", "0B0B"}));
  // The second module was read when the click showed it, not when the page opened.
  EXPECT_EQ(f.modbus.requests, (std::vector<std::string>{"1 3 3000 10", "1 3 3032 10"}));
  // A row of nothing.
  f.page.OnReadListClick(5);
  EXPECT_EQ(f.page.SelectedModule(), 1);
}

TEST(ExtensionsPage, FormatsTypingAndTheFullList) {
  Fixture f(Gateway({0x49}));
  f.modbus.regs = {{0x3000, 0x8000}, {0x3001, 5}};
  f.page.OnInitDialog();
  f.grid().DropListSelected(MyCug10::kFormat, 0, "Dec");
  // Decimal is signed 16-bit: 0x8000 shows as -32768 after the K.
  EXPECT_EQ(f.Row(0)[5], "K-32768");
  f.grid().DropListSelected(MyCug10::kFormat, 1, "Bin");
  EXPECT_EQ(f.Row(1)[5], "B0000 0000 0000 0101");
  f.grid().DropListSelected(MyCug10::kFormat, 30, "Dec");
  // Row 30 has no register, yet its format can be chosen, and it then shows 0.
  EXPECT_EQ(f.Row(30)[5], "K0");
  // Formats are not part of block 0x28, so choosing one leaves nothing to apply.
  EXPECT_FALSE(f.page.IsModified());

  // A letter typed anywhere edits nothing but marks the page.
  f.grid().GotoCell(MyCug10::kName, 2);
  f.grid().CharTyped('a');
  EXPECT_FALSE(f.grid().Editing());
  EXPECT_TRUE(f.page.IsModified());
  f.page.OnApply();
  ASSERT_EQ(f.Writes28().size(), 1u);
  const Bytes unchanged = f.Writes28()[0];
  // The first four bytes are skipped because the write sets the mask there. The lists behind them
  // must still be empty.
  for (std::size_t i = 4; i < unchanged.size(); ++i) ASSERT_EQ(unchanged[i], 0) << i;

  // Space in the Read column ticks like a click; the 65th register is refused.
  Fixture full(Gateway({0x49}, [] {
    Bytes runs;
    // Sixty-four runs of one register, 0x3040 to 0x307F, fill the read list. None is among the
    // module's ten registers, so row 0 starts unticked and would be the 65th.
    for (int i = 0; i < 64; ++i) runs.insert(runs.end(), {1, 0, 0x30, static_cast<std::uint8_t>(0x40 + i)});
    return runs;
  }()));
  full.page.OnInitDialog();
  full.grid().GotoCell(MyCug10::kRead, 0);
  EXPECT_TRUE(full.grid().KeyDown(qrv::grid::kKeySpace));
  ASSERT_EQ(full.gridSite.boxes.size(), 1u);
  EXPECT_EQ(full.gridSite.boxes[0].id, 944);
  EXPECT_EQ(full.gridSite.boxes[0].text, "Maximum number of records is 64");
  EXPECT_EQ(full.Row(0)[0], "-");
  // The key marks the page as modified even though the tick was refused.
  EXPECT_TRUE(full.page.IsModified());
}

TEST(ExtensionsPage, NoModulesNoReadingAndASilentModuleShowsX) {
  // With no slots there is nothing to name, clean or read: no Modbus request goes out and no
  // message appears.
  Fixture none(Gateway({}));
  none.page.OnInitDialog();
  EXPECT_EQ(none.page.ProductName(), "N/A");
  EXPECT_TRUE(none.page.TreeItems().empty());
  EXPECT_TRUE(none.site.boxes.empty());
  EXPECT_FALSE(none.page.IsControlEnabled(CExtensionsDlg::IDC_CLEAN));
  EXPECT_TRUE(none.modbus.requests.empty());

  Fixture silent(Gateway({0x49}));
  silent.modbus.silent = true;
  silent.page.OnInitDialog();
  // The value column shows X for the missing reply, and the raw hex column stays blank rather than
  // showing a made-up 0.
  EXPECT_EQ(silent.Row(0)[5], "X");
  EXPECT_EQ(silent.Row(0)[8], "");
}

TEST(ExtensionsPage, ABadEdsFileGivesOneMessageAndTheRootNA) {
  // The second file's length is given because it holds a zero byte, where a plain C string would
  // end. The third has a readable ProdName but a group that points into an empty [Params], and the
  // page still shows N/A.
  const std::vector<std::pair<std::string, std::string>> files = {
      {"missing", ""},
      {"bytes", std::string("\xFF\xFE\x00\xD8\x01", 5)},
      {"no groups members", "[Device]\nProdName=P\n[Params]\n[Groups]\nGroup1 = \"Kesto-E73\",1,1;\n"},
  };
  for (const auto& [name, bytes] : files) {
    SCOPED_TRACE(name);
    fwtest::TempDir folder;
    // The missing case leaves the folder without an EDS directory at all.
    if (name != "missing") {
      std::filesystem::create_directories(folder.path() + "/EDS");
      // The unnamed stream closes at the end of the statement, so the file is complete before the
      // page opens it. Binary mode keeps the bytes as given.
      std::ofstream(folder.path() + "/EDS/VarnexR-Side-S_ENU.eds", std::ios::binary) << bytes;
    }
    // The one run in block 0x28 shows that the read list is filled without the EDS file.
    Fixture f(Gateway({0x49}, {1, 0, 0x30, 0x00}), folder.path());
    f.page.OnInitDialog();
    EXPECT_EQ(f.site.boxes.size(), 1u);
    EXPECT_EQ(f.page.ProductName(), "N/A");
    EXPECT_TRUE(f.page.TreeItems().empty());
    EXPECT_FALSE(f.page.IsControlEnabled(CExtensionsDlg::IDC_CLEAN));
    EXPECT_EQ(f.page.ShownModule(), -1);
    EXPECT_EQ(f.page.ReadRows().size(), 1u);  // still from the node
  }
}

}  // namespace
