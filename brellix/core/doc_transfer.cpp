// The download and upload commands: the positions chosen, the walks of
// brellix/core/transfer/walks run on the project's parts, the report shown
// and the upload finished.
#include <array>

#include "brellix/core/brellix_doc.h"
#include "brellix/core/shell/workspace.h"
#include "brellix/core/transfer/walks/download_walk.h"
#include "brellix/core/transfer/walks/upload_walk.h"

namespace blx {

// --- Download

void CBrellixDoc::OnDownload() {
  m_workFailed = false;
  std::vector<std::string> report;
  DownloadWalk walk(TransferSide(), *m_services.routes);
  const int family = Family();
  if (family == kKesto) {
    std::array<int, 8> selected{};
    std::array<std::uint16_t, 8> types{};
    if (!m_services.dialogs->SelectKestoModules(selected, types)) return;
    for (int pos = 1; pos <= 8; ++pos) {
      const auto i = static_cast<std::size_t>(pos - 1);
      if (selected[i] == 1 && !walk.DownloadKestoPosition(pos, types[i], report)) break;
    }
  } else if (family == kOrunel || family == kIlkara) {
    int rack = 0;
    std::array<int, 32> selected{};
    if (!m_services.dialogs->SelectRackSlots(family, rack, selected)) return;
    // A rack the hardware table does not hold selects nothing.
    if (rack < 1 || rack > 8) selected.fill(0);
    for (int e = 1; e <= 32 && rack >= 1 && rack <= 8; ++e) {
      m_hw.slots[static_cast<std::size_t>(rack - 1)][static_cast<std::size_t>(e - 1)].selected =
          selected[static_cast<std::size_t>(e - 1)];
    }
    for (int e = 1; e <= 32; ++e) {
      if (selected[static_cast<std::size_t>(e - 1)] == 1 && !walk.DownloadRackPosition(rack, e, report)) break;
    }
  } else {
    return;
  }
  m_workFailed = walk.Failed();
  m_services.dialogs->DownloadList(report);
}

// --- Upload

void CBrellixDoc::FinishUpload(UploadEnd end) {
  if (end == UploadEnd::kStopped) return;
  // The project's window shows what was read while the box says it is done.
  m_selection = {-1, -1};
  ShowOwnView(shell::kNodeProject);
  m_slots.RefreshSlotSummary();
  SetModifiedFlag();
  if (end == UploadEnd::kFinished) m_services.notifier->Message(18);
}

void CBrellixDoc::OnUpload() {
  m_workFailed = false;
  const int records = m_records.Modules().Count() + m_records.GroupLists().Count() + m_records.Sequences().Count() +
                      m_records.ModbusAdvances().Count();
  if (records > 0 && m_services.notifier->Ask(86, Notifier::Buttons::kOkCancel) != Notifier::Answer::kOk) {
    return;
  }
  // This project's root: the first root of the tree may be another project's.
  m_services.tree->SelectRootNode(m_nodes.root);
  UploadWalk walk(TransferSide(), *m_services.routes);
  // The records read replace the project's only when the whole module was
  // read: a failure on the way leaves the project as it was.
  UploadEnd end = UploadEnd::kEnded;
  const auto read = [&](RecordStage::Start start, const std::function<UploadEnd()>& upload) {
    ReplaceRecordsWhen(start, [&] { return (end = upload()) == UploadEnd::kFinished; });
  };
  switch (Family()) {
    case kKesto: {
      const UploadWalk::KestoStart start = walk.StartKesto();
      if (start.link == -1) {
        m_workFailed = walk.Unreached();
        return FinishUpload(UploadEnd::kEnded);
      }
      // The module's records make the whole project: they are read into an empty one.
      read(RecordStage::Start::kEmpty, [&] { return walk.UploadKestoModule(start.position, start.link); });
      break;
    }
    case kOrunel: read(RecordStage::Start::kCopy, [&] { return walk.UploadOrunel(); }); break;
    case kIlkara: read(RecordStage::Start::kCopy, [&] { return walk.UploadIlkara(); }); break;
    default: break;
  }
  m_workFailed = end == UploadEnd::kStopped || walk.Unreached();
  if (end == UploadEnd::kStopped && walk.FailureMessage() != 0) m_services.notifier->Message(walk.FailureMessage());
  FinishUpload(end);
}

}  // namespace blx
