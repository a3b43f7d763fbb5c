/*
 * Hands the framework a factory for the family's protocol and lets a page write only when the
 * controller's run state allows it. DecidePageWrite asks MayWriteParameters, which reads the state
 * through the run status port and turns it into a yes, a refusal or a question. The read uses the
 * link type saved at construction, so a later change of the link's type does not affect it.
 */
#include "modules/controller/core/family_document_core.h"

#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/pages/settings_page.h"
#include "modules/controller/core/family_page_set.h"
#include "modules/controller/core/family_profile.h"
#include "modules/controller/core/family_protocol.h"

namespace ctl {

FamilyDocumentCore::FamilyDocumentCore(const fw::ModuleProfile& profile,
                                       fw::DocumentServices services,
                                       const fw::LinkFraming* serialFraming,
                                       RunStatusPort* runStatus)
    : fw::ModuleDocumentCore(
          profile, services,
          [serialFraming](const fw::ModuleProfile& p, fw::NodeTable& nodes, fw::ProtocolServices s) {
            // Only the pointer is captured, so the framing must outlive every protocol made here.
            return std::make_unique<FamilyProtocol>(p, nodes, s, serialFraming);
          }),
      m_linkTypeAtConstruction(services.link.GetCommType()),
      m_runStatus(runStatus) {}

RunStatus FamilyDocumentCore::ReadPlcRunStatus() {
  const fw::NodeRecord* node = Nodes().Current();
  // Without a node or a port the state counts as unreadable, so the user is asked instead of the
  // write going ahead.
  if (!node || !m_runStatus) return RunStatus::Unreadable;
  return ctl::ReadPlcRunStatus(*m_runStatus, m_linkTypeAtConstruction, node->IpAddress(), Services().progress);
}

bool FamilyDocumentCore::MayWriteParameters() {
  switch (ReadPlcRunStatus()) {
    case RunStatus::Stopped:
      return true;
    case RunStatus::Running:
      Services().ui.MessageBox(IDS_PLC_RUNNING, kPlcRunningText);
      return false;
    case RunStatus::Unreadable:
    default:
      // Unknown is not "stopped": the user decides, and No writes nothing.
      return Services().ui.MessageBox(fw::IDS_NONE, kRunStateUnknownText,
                                      fw::BoxStyle::YesNoQuestion) == fw::BoxAnswer::Yes;
  }
}

fw::PageWrite FamilyDocumentCore::DecidePageWrite(const fw::SettingsPage& page) {
  // The id is tested first, so the time server's page causes no run state read.
  if (page.DialogId() == IDD_NTP || MayWriteParameters()) return fw::PageWrite::Write;
  return fw::PageWrite::Refuse;
}

}  // namespace ctl
