// "BLX Module Information" (dialog 141) without a toolkit: the module
// chosen through the document's selection dialog, the firmware and status
// reads on one link, the firmware text by series, the eight error rows of
// the Kesto and Orunel modules and the Ilkara error log with Clear Log.
#pragma once

#include "brellix/core/editors/editor_parts.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "brellix/core/views/list_model.h"

namespace blx {

class Notifier;

// One row of the "BLX Error Flag" box.
struct BlxInfoRow {
  const char* label;
  int word;  // status word 1-8
  int lamp;  // picture id
  int list;  // drop-down id
  bool lit = false;
  std::vector<std::string> entries{};
  int selection = -1;
};

// Firmware texts as the module information shows them.
std::string KestoFirmwareText(std::uint16_t v);    // "%x.%02x"
std::string OrunelFirmwareText(std::uint16_t v);   // "%x.%x%x.%x"
std::string IlkaraFirmwareText(std::uint32_t v);   // "%02x.%02x.%02x" of the low three bytes
// The reasons of one status word in row order (series 0 Kesto, 1 Orunel).
std::vector<std::string> DecodeStatusWord(Notifier& texts, int series, int word, std::uint16_t value);
// The detail of an Ilkara error log code; empty for an unknown code.
std::string ErrorLogDetail(Notifier& texts, std::uint16_t code);

class CBLXInfoDlg {
 public:
  // The parts of the project it works on: picked where the editor is made
  // (PickParts), or handed on by the editor that opens it.
  struct Parts {
    Parts(ProjectRecords& records, DeviceAreas& areas, ProjectSide& side, Notifier* notifier, ModuleDialogs* dialogs,
          TransferRoutes* routes)
        : records(records), areas(areas), side(side), notifier(notifier), dialogs(dialogs), routes(routes) {}
    ProjectRecords& records;
    DeviceAreas& areas;
    ProjectSide& side;
    Notifier* notifier;
    ModuleDialogs* dialogs;
    TransferRoutes* routes;
  };

  static constexpr int kDialogId = 141;
  static constexpr int kOk = 1;
  static constexpr int kFirmware = 2250;
  static constexpr int kErrorLog = 2043;
  static constexpr int kClearLog = 2270;
  static constexpr int kLampBitmap = 180;

  explicit CBLXInfoDlg(const Parts& project);

  std::string Caption() const { return "BLX Module Information"; }
  // The whole read; false when the selection was cancelled (the dialog ends).
  bool OnInitDialog();
  void OnClearLog();

  int m_rack = 0;
  int m_slot = 0;
  std::string m_firmware;
  const std::array<BlxInfoRow, 8>& Rows() const { return m_rows; }
  views::ListModel& ErrorLog() { return m_log; }
  bool IsShown(int id) const;

 private:
  std::uint16_t StatusWord(int i) const;
  void DecodeRows();
  void FillErrorLog();

  Parts m_project;
  int m_series;
  std::array<BlxInfoRow, 8> m_rows;
  views::ListModel m_log;
};

}  // namespace blx
