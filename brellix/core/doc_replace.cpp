// Changes that replace the project's records, all or nothing: an upload, an
// exchange-folder import.
#include "brellix/core/brellix_doc.h"
#include "brellix/core/recording_services.h"

namespace blx {

bool CBrellixDoc::ReplaceRecordsWhen(RecordStage::Start start, const std::function<bool()>& work) {
  const bool modified = m_modified;
  const std::uint8_t pending = m_hw.exchangePending;
  bool kept = false;
  {
    // The stand-ins' nodes go to a tree nobody sees: the project's tree goes
    // on showing the project's own records until the work has succeeded.
    RecordingTree unseen;
    struct Hooks {
      CBrellixDoc& doc;
      ~Hooks() { doc.AttachRecordHooks(doc.m_services.tree); }
    } hooks{*this};
    AttachRecordHooks(&unseen);
    RecordStage stage(m_records, start);
    kept = work();
    if (kept) stage.Keep();
  }
  if (kept) {
    RebuildWorkspaceTree();
    return true;
  }
  m_modified = modified;
  m_hw.exchangePending = pending;
  m_slots.RefreshSlotSummary();
  return false;
}

}  // namespace blx
