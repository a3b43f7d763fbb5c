// The services a document core takes in a benchmark run: its messages go
// to stderr, progress, host output and the host state go nowhere, and the
// pacer sleeps for real (or not) and counts what it was asked to sleep.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/core/app/host_services.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/document/state_buffer.h"

namespace bench {

struct PrintingUi : fw::ModuleUi {
  fw::BoxAnswer MessageBox(int, const std::string& text, fw::BoxStyle) override {
    std::fprintf(stderr, "message: %s\n", text.c_str());
    return fw::BoxAnswer::Ok;
  }
  void ShowFileError(const std::string&, const std::string&) override {}
  std::optional<std::string> AskSavePath(const std::string&, const std::string&) override { return {}; }
  std::optional<std::string> AskOpenPath(const std::string&, const std::string&) override { return {}; }
};

struct NoProgress : fw::ProgressSink {
  void Begin(const std::string&, const std::string&, int, int, int, const std::string&) override {}
  void StepIt() override {}
  void SetPos(int) override {}
  void End() override {}
};

struct NoHost : qrv::HostServices {
  void AppendOutput(const std::string&) override {}
  void ModuleClosed(const std::string&) override {}
  void ClearOutput() override {}
  void RefreshStatus() override {}
};

struct NoState : fw::StateBuffer {
  std::vector<std::uint8_t> Get() override { return {}; }
  bool Set(const std::uint8_t*, std::size_t) override { return true; }
};

struct CountingPacer : fw::Pacer {
  explicit CountingPacer(bool sleeps) : m_sleeps(sleeps) {}
  void SleepMs(int ms) override {
    pausedMs += ms;
    if (m_sleeps) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
  }
  long pausedMs = 0;

 private:
  bool m_sleeps;
};

// The services over a link, with the Config folder given.
struct Services {
  explicit Services(bool sleeps) : pacer(sleeps) {}
  fw::DocumentServices On(fw::DeviceLink& link, const std::string& folder) {
    return fw::DocumentServices{link, pacer, progress, ui, host, state, folder};
  }
  CountingPacer pacer;
  NoProgress progress;
  PrintingUi ui;
  NoHost host;
  NoState state;
};

}  // namespace bench
