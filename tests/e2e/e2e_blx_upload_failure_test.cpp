// A Kesto upload that fails leaves the open project as it was, end to end:
// Brellix's document with its real controller route over Modbus TCP on
// loopback against blxsim's extension 1, after a download filled it. The
// module that does not answer (the first request) and the group-list image
// read back damaged (half-way, after the parameters and the item set) each
// end the upload with their message and a project whose saved bytes are
// those of before; answered to the end, the upload replaces the records.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"
#include "brellix/core/tests/support/recording_project.h"
#include "brellix/core/transfer/project_routes.h"
#include "brellix/core/transfer_routes.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/blx_sim.h"

namespace {

std::string Profile(const std::string& file) {
  const char* root = std::getenv("QRV_SOURCE_DIR");
  return std::string(root ? root : ".") + "/sim/blxsim/profiles/" + file;
}

class BlxUploadFailure : public blxtest::RecordingProjectTest {
 protected:
  BlxUploadFailure() : RecordingProjectTest("blxupfail") {}

  void SetUp() override {
    blxsim::BlxSimOptions o;
    o.udp = false;
    o.modbusTcp = true;
    o.pty = false;
    sim = std::make_unique<blxsim::BlxSim>(blxsim::loadProfileFile(Profile("kesto.ini")), o);
    sim->start();
    WriteFamily(blx::kKesto);
  }

  // A Kesto project on the real controller route and the document's own link.
  std::unique_ptr<blx::CBrellixDoc> Doc() {
    blx::DocServices s = Services();
    s.clock = &clock;
    s.dialogs = &dialogs;
    s.routes = &routes;
    auto doc = NewDoc(s);
    EXPECT_TRUE(doc);
    auto& c = doc->Parts().records.comm;
    c[blx::kCommType] = 1;
    c[blx::kIPAddr] = 0x7F000001;
    c[blx::kIPPort] = sim->modbusTcpPort();
    c[blx::kAutoRetry] = 4;
    c[blx::kTimeout] = 300;
    c[blx::kTCPDelay] = 20;
    c[blx::kSlaveID] = 1;
    m_routes = std::make_unique<blx::ProjectRoutes>(doc->TransferSide(), routes);
    return doc;
  }
  // Records of a module at extension `slot`: COM1 UD Link with its group
  // list and sequence, COM2 MODBUS with its item set.
  static void AddModule(blx::CBrellixDoc& doc, int slot, const std::string& name) {
    blx::ProjectParts& p = doc.Parts();
    ASSERT_TRUE(p.edits.AddModule());
    const int m = p.records.Modules().Count() - 1;
    p.records.Modules().Get(m)->Slot = slot;
    p.records.Modules().Get(m)->params.SetWord(blx::kCom1Protocol, 1);
    p.records.Modules().Get(m)->params.SetWord(blx::kCom2Protocol, 0);
    ASSERT_TRUE(p.records.Modules().Rename(m, name));
    ASSERT_TRUE(p.edits.AddGroupList());
    const int gl = p.records.GroupLists().Count() - 1;
    p.records.GroupLists().Get(gl)->Slot = slot;
    ASSERT_TRUE(p.edits.AddGroup(gl));
    ASSERT_TRUE(p.edits.AddCommand(gl, 0));
    ASSERT_TRUE(p.edits.AddSequence());
    p.records.Sequences().Get(p.records.Sequences().Count() - 1)->Slot = slot;
    p.records.Sequences().Get(p.records.Sequences().Count() - 1)->Port = 1;
    ASSERT_TRUE(p.edits.AddModbusAdvance());
    const int set = p.records.ModbusAdvances().Count() - 1;
    p.records.ModbusAdvances().Get(set)->Slot = slot;
    p.records.ModbusAdvances().Get(set)->Port = 2;
    ASSERT_TRUE(p.edits.AddModbusAdvanceItem(set, 1));
  }
  void Fault(const std::string& name) {
    sim->withController([&](blxsim::BlxController& c) {
      ASSERT_EQ(blxsim::setFault(c.faultsOf(*c.modules()[0]), name, ""), "");
    });
  }
  void Upload(blx::CBrellixDoc& doc) {
    notifier.log.clear();
    notifier.answers.push_back(blx::Notifier::Answer::kOk);
    dialogs.kestoModules.push_back(1);
    doc.Parts().areas.KestoModuleTypes() = {0x4041, 0, 0x4042, 0, 0, 0, 0, 0};
    doc.OnUpload();
  }

  std::unique_ptr<blxsim::BlxSim> sim;
  blx::RecordingClock clock;
  blx::RecordingDialogs dialogs;
  blx::TransferRoutes routes;

 private:
  std::unique_ptr<blx::ProjectRoutes> m_routes;
};

TEST_F(BlxUploadFailure, AFailedKestoUploadKeepsTheProject) {
  {
    auto source = Doc();
    AddModule(*source, 1, "Source");
    dialogs.kestoSelections.push_back({{1, 0, 0, 0, 0, 0, 0, 0}, {0x4041, 0, 0x4042, 0, 0, 0, 0, 0}});
    source->OnDownload();
    ASSERT_FALSE(dialogs.downloadLines.empty());
    blx::SetActiveProjectDoc(nullptr);
  }
  auto doc = Doc();
  AddModule(*doc, 1, "Kept");
  AddModule(*doc, 4, "Other");
  doc->SetModifiedFlag(false);
  const std::vector<std::uint8_t> before = doc->SaveToBytes();
  const std::string treeBefore = tree.Dump();

  struct Case {
    const char* fault;
    int message;
  };
  for (const Case& c : {Case{"silent", 32}, Case{"image-crc", 65}}) {
    SCOPED_TRACE(c.fault);
    Fault(c.fault);
    Upload(*doc);
    Fault("clear");
    EXPECT_EQ(notifier.MessageIds(), std::vector<int>{c.message});
    EXPECT_EQ(doc->SaveToBytes(), before);
    EXPECT_EQ(tree.Dump(), treeBefore);
    EXPECT_FALSE(doc->IsModified());
  }

  Upload(*doc);
  EXPECT_EQ(notifier.MessageIds(), std::vector<int>{18});
  ASSERT_EQ(doc->Parts().records.Modules().Count(), 1);
  EXPECT_EQ(doc->Parts().records.Modules().Name(0), "Source");
  EXPECT_EQ(doc->Parts().records.GroupLists().Count(), 1);
  EXPECT_NE(doc->SaveToBytes(), before);
}

}  // namespace
