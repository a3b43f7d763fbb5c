// A project's routes before they are attached (the document's services name
// them before the routes exist) and after they are detached: every routine
// fails as its callers take a failure, and tells the user nothing.
#include <gtest/gtest.h>

#include <functional>

#include "brellix/core/recording_services.h"
#include "brellix/core/transfer_routes.h"

namespace blxtest {
namespace {

using blx::TransferRoutes;
using R = const TransferRoutes&;

// One row per routine: its name for the failure message, a call with fixed arguments, and the
// value that means failure. Both tests below run the same rows, so a routine added here is checked
// before attaching, while attached and after detaching.
struct Case {
  const char* routine;
  // Takes the routes as an argument and not by capture, so the one constant table serves each
  // test's own TransferRoutes object.
  std::function<long long(const TransferRoutes&)> call;
  // Results of different types are compared as one wide integer: false becomes 0 and true 1, while
  // an unsigned 16-bit 0xFFFF stays 65535 and so differs from the -1 of the downloads.
  long long failure;
};

// Downloads and the controller route's uploads -1, the manager route's
// uploads and the commands false, the controller route's failed firmware
// read 0xFFFF, the manager route's 0, no module present.
const Case kCases[] = {
    {"DownloadModuleParamsByPlc", [](R r) { return r.Plc().DownloadModuleParamsByPlc(1, 1, 100, 0); }, -1},
    {"DownloadModAdvByPlc", [](R r) { return r.Plc().DownloadModAdvByPlc(1, 1, 100, 1, 0); }, -1},
    {"DownloadGroupListsByPlc", [](R r) { return r.Plc().DownloadGroupListsByPlc(1, 1, 100, 0); }, -1},
    {"DownloadSequencesByPlc", [](R r) { return r.Plc().DownloadSequencesByPlc(1, 1, 100, 1, 0); }, -1},
    {"DownloadBacnetByPlc", [](R r) { return r.Plc().DownloadBacnetByPlc(1, 1, 100, 0); }, -1},
    {"RestoreDefaultsByPlc", [](R r) { return r.Plc().RestoreDefaultsByPlc(1, 1, 100); }, -1},
    {"UploadModuleParamsByPlc", [](R r) { return r.Plc().UploadModuleParamsByPlc(1, 1, 100); }, -1},
    {"UploadModAdvByPlc", [](R r) { return r.Plc().UploadModAdvByPlc(1, 1, 100, 1); }, -1},
    {"UploadGroupListsByPlc", [](R r) { return r.Plc().UploadGroupListsByPlc(1, 1, 100); }, -1},
    {"UploadSequencesByPlc", [](R r) { return r.Plc().UploadSequencesByPlc(1, 1, 100, 1); }, -1},
    {"UploadBacnetByPlc", [](R r) { return r.Plc().UploadBacnetByPlc(1, 1, 100); }, -1},
    {"UploadHistoryByPlc", [](R r) { return r.Plc().UploadHistoryByPlc(1, 1, 100); }, false},
    {"SendShortCommandByPlc", [](R r) { return r.Plc().SendShortCommandByPlc(1, 1, 100, 1); }, false},
    {"WriteControlRegisterByPlc", [](R r) { return r.Plc().WriteControlRegisterByPlc(1, 1, 100); }, false},
    {"ReadFirmwareVersionByPlc", [](R r) { return r.Plc().ReadFirmwareVersionByPlc(1, 1, 100); }, 0xFFFF},
    {"ReadModuleStatusByPlc", [](R r) { return r.Plc().ReadModuleStatusByPlc(1, 1, 100); }, false},
    {"QueryPresentModules", [](R r) { return r.Plc().QueryPresentModules(); }, 0},
    {"DownloadModuleParamsByManager", [](R r) { return r.Manager().DownloadModuleParamsByManager(1, 1, 1, 2, 0); }, -1},
    {"DownloadModAdvByManager", [](R r) { return r.Manager().DownloadModAdvByManager(1, 1, 1, 2, 1, 0); }, -1},
    {"DownloadGroupListsByManager", [](R r) { return r.Manager().DownloadGroupListsByManager(1, 1, 1, 2, 0); }, -1},
    {"DownloadGroupListsAltByManager",
     [](R r) { return r.Manager().DownloadGroupListsAltByManager(1, 1, 1, 2, 0); }, -1},
    {"DownloadSequencesByManager", [](R r) { return r.Manager().DownloadSequencesByManager(1, 1, 1, 2, 1, 0); }, -1},
    {"DownloadBacnetByManager", [](R r) { return r.Manager().DownloadBacnetByManager(1, 1, 1, 2, 0); }, -1},
    {"RestoreDefaultsByManager", [](R r) { return r.Manager().RestoreDefaultsByManager(1, 1, 1, 2); }, -1},
    {"UploadModuleParamsByManager", [](R r) { return r.Manager().UploadModuleParamsByManager(1, 1, 1, 2); }, false},
    {"UploadModAdvByManager", [](R r) { return r.Manager().UploadModAdvByManager(1, 1, 1, 2, 1); }, false},
    {"UploadGroupListsByManager", [](R r) { return r.Manager().UploadGroupListsByManager(1, 1, 1, 2); }, false},
    {"UploadSequencesByManager", [](R r) { return r.Manager().UploadSequencesByManager(1, 1, 1, 2, 1); }, false},
    {"UploadBacnetByManager", [](R r) { return r.Manager().UploadBacnetByManager(1, 1, 1, 2); }, false},
    {"UploadHistoryByManager", [](R r) { return r.Manager().UploadHistoryByManager(1, 1, 1, 2); }, false},
    {"SendShortCommandByManager", [](R r) { return r.Manager().SendShortCommandByManager(1, 1, 1, 2, 1); }, false},
    {"ReadFirmwareVersionByManager", [](R r) { return r.Manager().ReadFirmwareVersionByManager(1, 1, 1, 2); }, 0},
    {"ReadFirmwareVersionLongByManager",
     [](R r) { return r.Manager().ReadFirmwareVersionLongByManager(1, 1, 1, 2); }, 0},
    {"ClearModuleLogByManager", [](R r) { return r.Manager().ClearModuleLogByManager(1, 1, 1, 2, 1); }, false},
    {"ReadModuleStatusByManager", [](R r) { return r.Manager().ReadModuleStatusByManager(1, 1, 1, 2); }, false},
    {"ReadModuleStatusLongByManager", [](R r) { return r.Manager().ReadModuleStatusLongByManager(1, 1, 1, 2); }, false},
};

TEST(TransferRoutes, ARouteNotAttachedFailsEveryRoutine) {
  TransferRoutes routes;
  // EXPECT lets the loop go on after a mismatch, so one run names every routine with a wrong
  // failure value.
  for (const Case& c : kCases) EXPECT_EQ(c.call(routes), c.failure) << c.routine;
  // The two wizard calls return a WindowChange, which does not fit the table's integer result, so
  // they are checked on their own against an empty one.
  EXPECT_EQ(routes.Plc().DownloadModAdvWizard(), blx::WindowChange{});
  EXPECT_EQ(routes.Manager().DownloadModAdvWizardByManager(), blx::WindowChange{});
}

// Attaches a recorder, proves that the calls get through to it, then detaches it and expects the
// failure values again. The middle step gives the last one its meaning: without it, a route that
// never forwarded anything would pass as well.
TEST(TransferRoutes, ADetachedRouteFailsAsBeforeItWasAttached) {
  // Declared before the routes, which are given its address, so it is destroyed after them.
  blx::RecordingTransfers recorder;
  // This routine fails with 0, so the recorder is told to answer 1, which the loop below can tell
  // from a failure.
  recorder.results["QueryPresentModules"] = 0x01;
  TransferRoutes routes;
  routes.AttachPlc(&recorder);
  // The same recorder stands behind both routes, so its single log counts the calls of either one.
  routes.AttachManager(&recorder);
  // ASSERT ends the test at the first row whose answer equals its failure value, since the checks
  // after detaching would then prove nothing for that routine. A new row may need a result set on
  // the recorder, as QueryPresentModules does above.
  for (const Case& c : kCases) ASSERT_NE(c.call(routes), c.failure) << c.routine << " on the recorder";
  // Taken after the attached calls and before detaching, as the mark for the last check.
  const std::size_t calls = recorder.log.size();
  // A null pointer detaches a route. Each route is detached separately, and the table has rows for
  // both.
  routes.AttachPlc(nullptr);
  routes.AttachManager(nullptr);
  for (const Case& c : kCases) EXPECT_EQ(c.call(routes), c.failure) << c.routine;
  EXPECT_EQ(routes.Plc().DownloadModAdvWizard(), blx::WindowChange{});
  EXPECT_EQ(routes.Manager().DownloadModAdvWizardByManager(), blx::WindowChange{});
  // The right return values alone would not show that the recorder was left out. An unchanged log
  // length does: a call after detaching that still reached it and was logged would make the log
  // longer than the mark.
  EXPECT_EQ(recorder.log.size(), calls);
}

}  // namespace
}  // namespace blxtest
