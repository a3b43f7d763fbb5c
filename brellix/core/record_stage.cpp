#include "brellix/core/record_stage.h"

namespace blx {

void CopyRecords(const ProjectRecords& from, ProjectRecords& to) { static_cast<RecordStore&>(to) = from; }

RecordStage::RecordStage(ProjectRecords& records, Start start) : m_records(records) {
  // Built before the originals are moved out, because both kinds of start read from them.
  ProjectRecords standIn;
  if (start == Start::kCopy) {
    CopyRecords(records, standIn);
  } else {
    static_cast<ProjectHead&>(standIn) = records;
  }
  m_own = std::move(records);
  records = std::move(standIn);
}

RecordStage::~RecordStage() {
  if (!m_keep) m_records = std::move(m_own);
}

}  // namespace blx
