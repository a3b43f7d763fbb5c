// The modal editors the list views open, behind an interface: the program
// shows the real dialogs, tests script their answers. Every one may go
// unanswered, which is Cancel (false).
#pragma once

#include <string>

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
};

// Answers Cancel to everything: the program until the editors exist.
class CancelDialogs : public ViewDialogs {
 public:
  bool ModParam(ModParamData&) override { return false; }
  bool GroupParam(std::string&, std::string&) override { return false; }
  bool CmdParam(int, int, int, CmdParamResult&) override { return false; }
  bool PktParam(int, int, int) override { return false; }
};

}  // namespace blx::views
