// An exchange folder whose BLXProj.ini holds 10,000 sections before the
// project's own, and lists 4096 unassigned group lists and sequences (each
// one more key to look up): the import reads it in well under a second and
// still finds everything behind the filler.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/tests/time_bound.h"
#include "support/exchange_fixture.h"
#include "support/tool_hardware.h"

namespace blxtest {
namespace {

using namespace blx;

void Replace(std::string& text, const std::string& what, const std::string& with) {
  const auto at = text.find(what);
  ASSERT_NE(at, std::string::npos) << what;
  text.replace(at, what.size(), with);
}

using ExchangeImportSpeedTest = ExchangeFixture;

TEST_F(ExchangeImportSpeedTest, TenThousandSectionsImportInWellUnderASecond) {
  WriteHardware(kHardware);
  NewDoc()->ImportExchangeFiles(Folder(), "x");  // writes the default BLXProj.ini
  std::string project = ReadText(Exchange());
  ASSERT_FALSE(project.empty());
  Replace(project, "ProjectName=Untitled", "ProjectName=Behind the filler");
  Replace(project, "[UndefGrpList]\r\n", "[UndefGrpList]\r\nGrpListCnt=4096\r\n");
  Replace(project, "[UndefSeqList]\r\n", "[UndefSeqList]\r\nSeqListCnt=4096\r\n");
  std::string big;
  for (int i = 0; i < 10000; ++i) big += "[F" + std::to_string(i) + "]\r\nK=" + std::to_string(i % 10) + "\r\n";
  big += project;
  WriteText(Exchange(), big);

  auto doc = NewDoc();
  const auto start = qrvtest::ThreadCpuTime();
  doc->ImportExchangeFiles(Folder(), "x");
  const auto took = qrvtest::ThreadCpuTime() - start;  // processor time: a busy machine does not stretch it
  EXPECT_LT(took, qrvtest::TimeBound(std::chrono::milliseconds(500)))
      << std::chrono::duration_cast<std::chrono::milliseconds>(took).count() << " ms of processor time";
  EXPECT_EQ(doc->ProjectName(), "Behind the filler");
  EXPECT_EQ(doc->Family(), kOrunel);
  ASSERT_EQ(doc->Parts().records.Modules().Count(), 2);
  EXPECT_EQ(doc->Parts().records.Modules().Get(1)->SyncId, 18);
}

}  // namespace
}  // namespace blxtest
