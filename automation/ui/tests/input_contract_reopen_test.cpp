// The input contract's second pass, on a small settings dialog over a fake
// device: OK stores the dialog's values into the device and tells the user
// so with a box, and the dialog opened again shows what the device holds. A
// value the dialog refused at OK with a box saying what is wrong with it
// (a range it is outside) may come back as the device's; one put back
// while only the success box showed, or while a refusal named a range the
// value is inside, fails the contract.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/generic/msgdlgg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

#include "automation/ui/explore_x_input.h"
#include "automation/ui/input_contract.h"
#include "common/core/grid/grid_model.h"
#include "common/ui/grid_adapter.h"
#include "support/wx_test_app.h"

namespace qrv::contract {
namespace {
namespace reopen {

// What the device holds.
struct Device {
  std::string station;
  bool enabled = false;
};

enum class Fault { None, StationPutBack, TickPutBack };

// The station takes 1 to 64; OK refuses another number with the exchange's
// range box and keeps the device's. The faults drop a value at OK without
// a word and show the success box all the same.
struct Sheet {
  Sheet(Device& device, Fault fault) {
    dialog = new wxDialog(nullptr, wxID_ANY, "Station", wxPoint(300, 300), wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    station = new wxTextCtrl(dialog, wxID_ANY, device.station, wxDefaultPosition, wxSize(80, -1), 0,
                             wxTextValidator(wxFILTER_DIGITS));
    tick = new wxCheckBox(dialog, wxID_ANY, "Enable");
    tick->SetValue(device.enabled);
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    for (wxWindow* control : std::vector<wxWindow*>{station, tick, ok}) sizer->Add(control, 0, wxALL, 6);
    dialog->SetSizerAndFit(sizer);
    ok->Bind(wxEVT_BUTTON, [this, &device, fault](wxCommandEvent&) {
      long value = 0;
      if (!station->GetValue().ToLong(&value) || value < 1 || value > 64) {
        wxGenericMessageDialog box(dialog, "Please enter an integer between 1 and 64.", "Station", wxOK);
        box.ShowModal();
      } else if (fault != Fault::StationPutBack) {
        device.station = station->GetValue().utf8_string();
      }
      if (fault != Fault::TickPutBack) device.enabled = tick->GetValue();
      wxGenericMessageDialog box(dialog, "Configuration is succeessful", "Station", wxOK);
      box.ShowModal();
      dialog->Hide();
    });
    dialog->Show();
    test::Pump(300);
  }
  ~Sheet() {
    dialog->Destroy();
    test::Pump(50);
  }
  wxDialog* dialog;
  wxTextCtrl* station;
  wxCheckBox* tick;
};

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

void RunUntilIdle(Driver& driver) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!driver.Idle() && std::chrono::steady_clock::now() < until) test::Pump(20);
  EXPECT_TRUE(driver.Idle()) << "the contract did not end";
}

// Both passes on the device: typed into and OK, then opened again and
// checked; the report's second-pass lines.
std::vector<std::string> Landed(Device& device, Fault fault, const std::string& name, bool screenshot) {
  const std::string report =
      (std::filesystem::temp_directory_path() / ("reopen-" + std::to_string(getpid()) + "-" + name)).string();
  std::filesystem::remove(report);
  {
    Driver driver(report, true);
    {
      Sheet first(device, fault);
      if (screenshot) test::SaveScreenshot(first.dialog, "input_contract_reopen");
      driver.TypeIntoWindow(*first.dialog, "station");
      RunUntilIdle(driver);
    }
    Sheet again(device, Fault::None);
    driver.CheckWindowAgain(*again.dialog, "station");
    RunUntilIdle(driver);
    driver.Stop();
  }
  std::vector<std::string> landed;
  for (const std::string& line : Lines(report))
    if (line.rfind("landed ", 0) == 0) landed.push_back(line);
  std::filesystem::remove(report);
  return landed;
}

bool Has(const std::vector<std::string>& lines, const std::string& start, const std::string& end) {
  for (const std::string& line : lines)
    if (line.rfind(start, 0) == 0 && line.size() >= end.size() &&
        line.compare(line.size() - end.size(), end.size(), end) == 0)
      return true;
  return false;
}

TEST(InputContractReopen, AValueComesBackAsSentOrRefusedByABoxThatSaysWhatIsWrongWithIt) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  struct Case {
    const char* name;
    const char* station;  // the device's
    Fault fault;
    const char* digits;   // the station's second-pass line, after "landed digits-field station|"
    const char* tick;     // the tick's
  };
  // The contract leaves the station one above the device's and the tick changed.
  const Case cases[] = {
      {"taken", "12", Fault::None, ": expected \"13\" shown \"13\" ok", ": expected \"1\" shown \"1\" ok"},
      {"put back under the success box", "12", Fault::StationPutBack,
       ": expected \"13\" shown \"12\" box \"Configuration is succeessful\" FAIL", ": expected \"1\" shown \"1\" ok"},
      {"refused out of range", "64", Fault::None,
       ": expected \"65\" shown \"64\" box \"Please enter an integer between 1 and 64. / Configuration is "
       "succeessful\" refused",
       ": expected \"1\" shown \"1\" ok"},
      {"a tick put back beside a refusal of another value", "64", Fault::TickPutBack,
       ": expected \"65\" shown \"64\" box \"Please enter an integer between 1 and 64. / Configuration is "
       "succeessful\" refused",
       ": expected \"1\" shown \"0\" box \"Please enter an integer between 1 and 64. / Configuration is "
       "succeessful\" FAIL"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Device device{c.station, false};
    const std::vector<std::string> landed = Landed(device, c.fault, std::to_string(&c - cases), &c == cases);
    EXPECT_TRUE(Has(landed, "landed digits-field station|", c.digits)) << c.digits;
    EXPECT_TRUE(Has(landed, "landed check-box station|", c.tick)) << c.tick;
    if (HasFailure())
      for (const std::string& line : landed) std::printf("landed: %s\n", line.c_str());
  }
}

// A list of stations (each row a station's address, a hex code, a name and
// an IP address) that OK stores into the device. A setting sent with it may
// lock it (greyed cells, as a gateway's monitor lists once a port uses User
// Define): the window opened again shows the value sent in a greyed cell,
// which the second pass still finds and judges. The fault drops the typed
// cells at OK without a word, as a page whose OK reads its grid before the
// open editor is committed.
using StationRows = std::vector<std::vector<std::string>>;
const char* const kMasks[] = {"999", "", "", ""};

class StationList : public grid::GridModel {
 public:
  StationList(const StationRows& rows, bool locked) {
    const int columns = static_cast<int>(rows.front().size());
    SetGridSize(columns, static_cast<int>(rows.size()));
    for (int column = 0; column < columns; ++column) {
      SetHeading(column, {"Column " + std::to_string(column)});
      SetColumnWidth(column, 110);
    }
    for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
      for (int column = 0; column < columns; ++column) {
        Cell(column, row).kind = grid::CellKind::Edit;
        Cell(column, row).mask = kMasks[column];
        Cell(column, row).text = rows[row][column];
        if (locked) Cell(column, row).textColour = grid::kRgbGreyText;
      }
    }
  }

 protected:
  void OnLClicked(int column, int row, bool down) override {
    if (down && Cell(column, row).textColour != grid::kRgbGreyText) StartEdit(column, row);
  }
  void OnCharDown(int& character) override {
    if (Cell(CurrentColumn(), CurrentRow()).textColour != grid::kRgbGreyText)
      StartEdit(CurrentColumn(), CurrentRow(), character);
  }
};

struct ListSheet {
  ListSheet(StationRows& device, bool locked, bool dropsAtOk = false) : model(device, locked) {
    dialog = new wxDialog(nullptr, wxID_ANY, "Stations", wxPoint(300, 300), wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    auto* grid = new grid::GridAdapter(dialog, 1650, model, [](int, const std::string&) {});
    grid->Redraw();
    grid->SetMinSize(wxSize(120 * static_cast<int>(device.front().size()), 100));
    auto* ok = new wxButton(dialog, wxID_OK, "OK");
    sizer->Add(grid, 0, wxALL, 6);
    sizer->Add(ok, 0, wxALL, 6);
    dialog->SetSizerAndFit(sizer);
    ok->Bind(wxEVT_BUTTON, [this, &device, dropsAtOk](wxCommandEvent&) {
      if (!dropsAtOk)
        for (std::size_t row = 0; row < device.size(); ++row)
          for (std::size_t column = 0; column < device[row].size(); ++column)
            device[row][column] = model.Text(static_cast<int>(column), static_cast<int>(row));
      dialog->Hide();
    });
    dialog->Show();
    test::Pump(300);
  }
  ~ListSheet() {
    dialog->Destroy();
    test::Pump(50);
  }
  StationList model;
  wxDialog* dialog;
};

// Both passes over the list: typed into and OK, then opened again (locked
// when asked) and checked; the report's lines.
std::vector<std::string> ListPasses(StationRows& device, const std::string& name, bool lockedAgain, bool dropsAtOk) {
  const std::string report =
      (std::filesystem::temp_directory_path() / ("reopen-" + std::to_string(getpid()) + "-" + name)).string();
  std::filesystem::remove(report);
  {
    Driver driver(report, true);
    {
      ListSheet first(device, false, dropsAtOk);
      driver.TypeIntoWindow(*first.dialog, "stations");
      RunUntilIdle(driver);
    }
    ListSheet again(device, lockedAgain);
    driver.CheckWindowAgain(*again.dialog, "stations");
    RunUntilIdle(driver);
    driver.Stop();
  }
  const std::vector<std::string> lines = Lines(report);
  std::filesystem::remove(report);
  return lines;
}

TEST(InputContractReopen, ACellTypedIntoIsJudgedOnTheWindowOpenedAgainThoughItsGridIsLockedThen) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  StationRows device{{"12"}, {"7"}};
  const std::vector<std::string> lines = ListPasses(device, "locked", true, false);
  // The cells are left one below what they held, and OK stores them.
  EXPECT_EQ(device, (StationRows{{"11"}, {"6"}}));
  EXPECT_TRUE(Has(lines, "landed digits-cell stations|-/0/grid1650.0.0", ": expected \"11\" shown \"11\" ok"));
  EXPECT_TRUE(Has(lines, "landed digits-cell stations|-/0/grid1650.0.1", ": expected \"6\" shown \"6\" ok"));
  if (HasFailure())
    for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());
}

// Each cell is left holding a value other than the device's, valid for its
// column, so that a grid whose OK drops what was typed fails the contract
// on the window opened again rather than showing the device's value as the
// one typed.
TEST(InputContractReopen, ACellValueDroppedAtOkFailsOnTheWindowOpenedAgain) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  struct Case {
    const char* where;  // after "landed <kind> stations|-/0/grid1650."
    const char* kind;
    const char* held;
    const char* left;   // what the contract leaves in the cell for OK
  };
  const Case cells[] = {
      {"0.0", "digits-cell", "1", "2"},         {"0.1", "digits-cell", "255", "254"},
      {"1.0", "hex-cell", "1F", "1E"},          {"1.1", "hex-cell", "0A", "0B"},
      {"2.0", "text-cell", "North", "NortQ"},   {"2.1", "text-cell", "Q", "R"},
      {"3.0", "ip-cell", "192.168.1.20", "192.168.1.21"},
      {"3.1", "ip-cell", "255.255.255.0", "255.255.255.128"},
  };
  for (const bool drops : {false, true}) {
    SCOPED_TRACE(drops ? "OK drops the typed cells" : "OK stores the typed cells");
    StationRows device(2, std::vector<std::string>(4));
    for (const Case& cell : cells) device[cell.where[2] - '0'][cell.where[0] - '0'] = cell.held;
    const std::vector<std::string> lines = ListPasses(device, drops ? "drops" : "stores", false, drops);
    for (const Case& cell : cells) {
      const std::string start = std::string("landed ") + cell.kind + " stations|-/0/grid1650." + cell.where;
      const std::string shown = drops ? cell.held : cell.left;
      const std::string end = std::string(": expected \"") + cell.left + "\" shown \"" + shown + "\"" +
                              (drops ? " FAIL" : " ok");
      EXPECT_TRUE(Has(lines, start, end)) << start << end;
    }
    if (HasFailure())
      for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());
  }
}

}  // namespace reopen
}  // namespace
}  // namespace qrv::contract
