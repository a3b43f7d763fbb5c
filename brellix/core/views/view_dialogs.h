// The modal editors the list views open, behind an interface: the program
// shows the real dialogs, tests script their answers. Every one may go
// unanswered, which is Cancel (false).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace blx {
struct ProjectParts;
}

namespace blx::views {

// Module edit dialog modes.
enum ModParamMode : int { kModParamGroupList = 0, kModParamSequence = 1, kModParamModAdv = 2 };

// What the module edit dialog is preset with and gives back after OK.
struct ModParamData {
  int mode = kModParamGroupList;
  int series = 0;
  int leftSideNo = 0;  // series 0
  int rack = 0;        // series 1 and 2
  int slot = 0;
  int comPort = 0;     // sequences and Modbus-advanced sets
  std::string name;
  std::string groupListName;  // sequences
  int index = -1;             // the record's row
};

// The module setup dialog's values: texts as it shows them.
struct BLXParamData {
  int index = -1;
  int series = 0;
  int leftSideNo = 0;  // series 0
  int rack = 0;        // series 1
  int slot = 0;        // series 1: the slot as shown; the dialog returns it plus 1
  std::string name;
  std::array<std::string, 8> mapping;  // I1 address, I1 quantity, I2 ..., O1 ..., O2 ...
  std::string networkNumber;
  int model = 0;
  std::uint32_t firmware = 0;
};

// The command editor's answer besides what it writes into the document.
struct CmdParamResult {
  std::string successGoto;  // decimal texts as the editor holds them
  std::string failGoto;
  int sendIndex = 0;
  int recvIndex = 0;
};

class ViewDialogs {
 public:
  virtual ~ViewDialogs() = default;
  virtual bool ModParam(ModParamData& data) = 0;                                 // 140
  virtual bool GroupParam(std::string& idText, std::string& name) = 0;           // 119
  virtual bool CmdParam(int groupList, int group, int row, CmdParamResult& result) = 0;  // 120
  // The editor changes the packet in place; what it returns is not used.
  virtual bool PktParam(int series, int packet, int kind) = 0;                   // 121
  // 135: the chosen group ids and, at the same places, their error groups.
  virtual bool DevGrpSel(std::vector<std::uint16_t>& groups, std::vector<std::uint16_t>& errorGroups) = 0;
  virtual bool DevErrGrpSel(std::uint16_t& errorGroup) = 0;                       // 136
  virtual bool BLXParam(BLXParamData& data) = 0;
  virtual bool ComStatus(std::string& startText) = 0;                            // communication state base
  virtual void HexView(const std::vector<std::uint8_t>& bytes) = 0;
};

// Answers Cancel to everything: the program until the editors exist.
class CancelDialogs : public ViewDialogs {
 public:
  bool ModParam(ModParamData&) override { return false; }
  bool GroupParam(std::string&, std::string&) override { return false; }
  bool CmdParam(int, int, int, CmdParamResult&) override { return false; }
  bool PktParam(int, int, int) override { return false; }
  bool DevGrpSel(std::vector<std::uint16_t>&, std::vector<std::uint16_t>&) override { return false; }
  bool DevErrGrpSel(std::uint16_t&) override { return false; }
  bool BLXParam(BLXParamData&) override { return false; }
  bool ComStatus(std::string&) override { return false; }
  void HexView(const std::vector<std::uint8_t>&) override {}
};

// The program's editors, made per view for its project; tests and the
// program before installing them get none (the view then answers Cancel).
using ViewDialogsMaker = std::function<std::unique_ptr<ViewDialogs>(ProjectParts* project, unsigned codePage)>;
void SetViewDialogsMaker(ViewDialogsMaker maker);
// Null when no maker is installed.
std::unique_ptr<ViewDialogs> MakeViewDialogs(ProjectParts* project, unsigned codePage);

}  // namespace blx::views
