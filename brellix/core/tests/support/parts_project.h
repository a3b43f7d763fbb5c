// Every part of one project, made and attached as the document makes them,
// and the project's own side of them (its modified flag, its links, its
// imported hardware), without the document: what the views and editors are
// tested on. It starts as a new project starts: the link settings read from
// the shell's Brellix.ini, the history cleared and the slot tables reset.
#pragma once

#include <memory>

#include "brellix/core/device_areas.h"
#include "brellix/core/item_text.h"
#include "brellix/core/link_ports.h"
#include "brellix/core/link_settings.h"
#include "brellix/core/module_catalogue.h"
#include "brellix/core/name_lists.h"
#include "brellix/core/project_parts.h"
#include "brellix/core/slot_summary.h"
#include "brellix/core/tests/support/record_parts.h"

namespace blxtest {

// The quiet recording services that stand in for those a test leaves null,
// as a document's own do.
struct QuietServices {
  blx::DocServices Complete(blx::DocServices s);

  blx::RecordingNotifier notifier;
  blx::RecordingProgress progress;
  blx::RecordingClock clock;
  blx::RecordingTree tree;
  blx::RecordingShell shell;
  blx::RecordingClipboard clipboard;
  blx::RecordingTransfers transfers;
  blx::RecordingDialogs dialogs;
};

class PartsProject : private QuietServices, public ImagesProject, public blx::ProjectSide {
 public:
  // family: the tree's fixed nodes; the family itself is Brellix.ini's.
  PartsProject(const blx::DocServices& services, int family);

  blx::ProjectParts& Parts() { return *m_parts; }
  int Family() const { return m_records.Family(); }
  const blx::DocServices& Services() const { return m_services; }

  bool IsModified() const override { return m_modified; }
  void SetModifiedFlag(bool modified = true) override;
  bool ExchangePending() const override { return m_hw.exchangePending != 0; }
  void SetExchangePending(bool on) override { m_hw.exchangePending = on ? 1 : 0; }
  int OpenLink() override { return m_links->OpenLink(); }
  void CloseLink(int handle) override { m_links->CloseLink(handle); }
  blx::HardwareSlot& Hardware(int rack, int slotIndex) override { return m_hw.Slot(rack, slotIndex); }
  CIni& HardwareIni() override { return m_hw.hardwareIni; }

 private:
  blx::RavlinkPorts m_ports{m_link};
  blx::ClipboardStreams m_clipboard{m_records, m_edits, m_nodes};
  blx::HardwareState m_hw;
  blx::DeviceAreas m_device;
  std::unique_ptr<blx::LinkSettings> m_links;
  blx::NameLists m_names{m_records};
  blx::ModuleCatalogue m_catalogue;
  blx::SlotSummary m_slots{m_records, m_hw};
  blx::ItemTexts m_texts{m_records, m_hw, m_catalogue};
  blx::Selection m_selection;
  std::unique_ptr<blx::ProjectParts> m_parts;
};

}  // namespace blxtest
