/*
 * Runs the input contract on a live dialog and turns its report into lines a test can search.
 * RunContract pumps the event loop while the driver works, and reads the report file only after
 * the driver is stopped and destroyed. The other functions work on the lines it returns.
 */
#include "support/contract_run.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "automation/ui/input_contract.h"
#include "support/wx_test_app.h"

namespace qrv::contract {
namespace {

std::vector<std::string> Lines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

}  // namespace

std::vector<std::string> RunContract(wxDialog& dialog, const std::string& title, const std::string& name,
                                     bool again) {
  const std::string report =
      (std::filesystem::temp_directory_path() / (title + "-" + std::to_string(getpid()) + "-" + name)).string();
  // The path is the same for a repeated title and name in one process, so a report left there must
  // not be read as this run's.
  std::filesystem::remove(report);
  {
    Driver driver(report, true);
    // One deadline for both passes: the second gets only what the first left of the 120 s.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    driver.TypeIntoWindow(dialog, title);
    while (!driver.Idle() && std::chrono::steady_clock::now() < until) test::Pump(20);
    if (again) {
      dialog.Show();
      test::Pump(300);
      driver.CheckWindowAgain(dialog, title);
      while (!driver.Idle() && std::chrono::steady_clock::now() < until) test::Pump(20);
    }
    driver.Stop();
    // A non-fatal check, so the lines written so far are still returned and the file removed.
    EXPECT_TRUE(driver.Idle()) << "the contract did not end";
  }
  std::vector<std::string> lines = Lines(report);
  std::filesystem::remove(report);
  return lines;
}

bool Has(const std::vector<std::string>& lines, const std::string& part) {
  for (const std::string& line : lines)
    if (line.find(part) != std::string::npos) return true;
  return false;
}

std::vector<std::string> Failed(const std::vector<std::string>& lines) {
  std::vector<std::string> failed;
  // The size test keeps size() - 5 from wrapping round on shorter lines.
  for (const std::string& line : lines)
    if (line.size() >= 5 && line.compare(line.size() - 5, 5, " FAIL") == 0) failed.push_back(line);
  return failed;
}

}  // namespace qrv::contract
