// The services a document core needs when nobody watches: message boxes
// recorded by id, no progress, the output lines kept, sleeps skipped (and
// added up), the process's real serialize buffer.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/core/app/host_services.h"
#include "modules/framework/core/protocol/device_link.h"
#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/links/zentlink_device_link.h"

namespace fwtest {

struct QuietServices {
  struct Ui : fw::ModuleUi {
    fw::BoxAnswer MessageBox(int id, const std::string&, fw::BoxStyle) override {
      boxes.push_back(id);
      return fw::BoxAnswer::Ok;
    }
    void ShowFileError(const std::string&, const std::string&) override {}
    std::optional<std::string> AskSavePath(const std::string&, const std::string&) override { return {}; }
    std::optional<std::string> AskOpenPath(const std::string&, const std::string&) override { return {}; }
    std::vector<int> boxes;
  } ui;
  struct Progress : fw::ProgressSink {
    void Begin(const std::string&, const std::string&, int, int, int, const std::string&) override {}
    void StepIt() override {}
    void SetPos(int) override {}
    void End() override {}
  } progress;
  struct Host : qrv::HostServices {
    void AppendOutput(const std::string& text) override { lines.push_back(text); }
    void ModuleClosed(const std::string&) override {}
    void ClearOutput() override {}
    void RefreshStatus() override {}
    std::vector<std::string> lines;  // the output lines
  } host;
  struct Pacer : fw::Pacer {
    void SleepMs(int ms) override { total += ms; }
    int total = 0;  // what the sleeps asked for
  } pacer;
  fw::RavlinkStateBuffer state;
};

}  // namespace fwtest
