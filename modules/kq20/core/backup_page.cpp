/*
 * Saves the card's settings to a file and brings chosen pages back from one. A backup collects the
 * blocks in the protocol's work record, lets the sibling pages store over them, and writes the
 * result. A restore reads the file into a record of its own and copies the chosen pages' blocks
 * into the current node. The sibling pages are then activated to take up the new values. The
 * pending flags on the document are raised only around these activations and lowered again
 * afterwards.
 */
#include "modules/kq20/core/backup_page.h"

#include <string_view>

#include "modules/framework/core/document/string_table.h"
#include "modules/kq20/core/dcf_file.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_strings.h"
#include "platform/file_util.h"

namespace kq20 {
namespace {

// Ties a choice in the restore dialog to the blocks behind that page; the caption names the page
// when the file lacks them.
struct RestoredPage {
  bool CRestoreOption::*chosen;
  const char* caption;
  std::vector<std::uint16_t> blocks;
};

// The order here is the order in which missing pages are listed. "Basic" needs both of its blocks
// in the file, or neither is restored.
const std::vector<RestoredPage>& RestoredPages() {
  static const std::vector<RestoredPage> pages = {
      {&CRestoreOption::basic, "Basic", {kNetworkBlock, kCardBlock}},
      {&CRestoreOption::alarm, "Alarm", {kAlarmBlock}},
      {&CRestoreOption::ipFilter, "IP Filter", {kIpFilterBlock}},
      {&CRestoreOption::monitor, "Monitor", {kMonitorBlock}},
      {&CRestoreOption::permission, "Permission and Stop Drive Condition", {kPermissionBlock}},
  };
  return pages;
}

}  // namespace

// permissionAllowed must be set before this call, as it decides whether the permission choice is
// shown and ticked.
void CRestoreOption::OnInitDialog() {
  basic = alarm = ipFilter = monitor = true;
  permissionShown = permissionAllowed;
  permission = permissionAllowed;
}

CFileDlg::CFileDlg() : fw::SettingsPage(kDialogId, "Back up and Restore") {}

void CFileDlg::Say(int id) { MessageText(id, Kq20String(id)); }

// Only four type codes depend on the firmware: type 0x0103 with firmware 102 gives false, with 103
// true. Other types, or no node, give true.
bool CFileDlg::PermissionAllowed() const {
  const CKQ20DocCore* doc = Doc();
  const fw::NodeRecord* node = doc ? CurrentNode() : nullptr;
  if (!node) return true;
  const std::uint16_t type = node->header.TypeCode();
  const int firmware = FirmwareNumber();
  if (type == 0x0103 || type == 0x0104) return firmware >= 103;
  if (type == 0x0203 || type == 0x0204) return firmware >= kPermissionFirmware;
  return true;
}

void CFileDlg::OnBackup() {
  CKQ20DocCore* doc = Doc();
  if (!doc || !CurrentNode()) return;
  // Pages that never store (refused while locked) leave the card's values.
  fw::NodeRecord& work = doc->Protocol().WorkRecord();
  // The work record may hold bytes from earlier work, so it is filled from the node before the
  // pages store their edits over it.
  for (const auto& layout : doc->Profile().blocks) {
    const auto held = CurrentNode()->Block(layout.id);
    auto bytes = work.Block(layout.id);
    if (held.size() == bytes.size()) std::copy(held.begin(), held.end(), bytes.begin());
  }
  doc->storePending = true;
  activateSiblings();
  if (BackupToFile()) Say(IDS_DCF_WRITE_OK);
  // Lowered after a cancelled or failed save too, so a later activation is not taken for a backup.
  doc->storePending = false;
}

// A cancelled file choice returns false without a message; a failed write is told here, so the
// caller reports only success.
bool CFileDlg::BackupToFile() {
  CKQ20DocCore* doc = Doc();
  const fw::NodeRecord* node = CurrentNode();
  if (!doc || !node) return false;
  const auto path = doc->Ui().AskSavePath(kDcfFilter, kDcfExtension);
  if (!path) return false;
  const std::string text = WriteDcf(doc->Protocol().WorkRecord(), DcfFirmwareWord(node->header));
  // Success is told only once the whole file is in place.
  if (!platform::WriteFileAtomic(*path, text.data(), text.size())) {
    Say(IDS_DCF_WRITE_FAILED);
    return false;
  }
  return true;
}

void CFileDlg::OnRestore() {
  CKQ20DocCore* doc = Doc();
  if (!doc) return;
  if (RestoreFromFile()) {
    // Raised only after the blocks are in the node, because the pages reload from there when
    // activated.
    doc->restorePending = true;
    activateSiblings();
    Say(IDS_DCF_READ_OK);
  }
  doc->restorePending = false;
}

bool CFileDlg::RestoreFromFile() {
  CKQ20DocCore* doc = Doc();
  fw::NodeRecord* node = CurrentNode();
  if (!doc || !node) return false;
  CRestoreOption options;
  options.permissionAllowed = PermissionAllowed();
  // Runs after permissionAllowed is set, so the dialog starts with the right defaults.
  options.OnInitDialog();
  const auto chosen = runRestoreOption(options);
  if (!chosen) return false;
  const auto path = doc->Ui().AskOpenPath(kDcfFilter, kDcfExtension);
  if (!path) return false;
  const auto bytes = platform::ReadFileBytes(*path, nullptr, kDcfSizeLimit);
  if (!bytes) {
    Say(IDS_DCF_READ_FAILED);
    return false;
  }
  if (!doc->FileRecord) doc->FileRecord = std::make_unique<fw::NodeRecord>(doc->Profile());
  // Read into a copy: a refused file leaves the last file's values.
  fw::NodeRecord read = *doc->FileRecord;
  // Until this read succeeds neither the node nor the last file's record has changed, so a refused
  // file or a cancelled dialog has no effect on them.
  const DcfReadResult result = ReadDcf(
      std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()),
      DcfFirmwareWord(node->header), read);
  if (result.message != 0) {
    Say(result.message);
    return false;
  }
  *doc->FileRecord = read;
  // Keeps the node as it was before the first restore overwrites it. A second restore must not
  // replace this copy, since the node then already holds restored values.
  if (!doc->CardAsRead) doc->CardAsRead = std::make_unique<fw::NodeRecord>(*node);
  std::string missing;
  for (const RestoredPage& page : RestoredPages()) {
    if (!(*chosen.*page.chosen)) continue;
    // A chosen page whose packet the file lacks keeps the card's values.
    const bool inFile = std::all_of(page.blocks.begin(), page.blocks.end(),
                                    [&](std::uint16_t id) { return result.blocks.count(id) > 0; });
    // The set of blocks read must be asked, not the record: it began as a copy of the last file's,
    // so a block absent from this file may still hold older values.
    if (!inFile) {
      missing += missing.empty() ? page.caption : std::string(", ") + page.caption;
      continue;
    }
    for (std::uint16_t id : page.blocks) {
      const auto from = doc->FileRecord->Block(id);
      auto to = node->Block(id);
      if (from.size() == to.size()) std::copy(from.begin(), from.end(), to.begin());
    }
  }
  // Pages left out are joined as in "Alarm, Monitor". The result is still true, so the sibling
  // pages are activated all the same.
  if (!missing.empty())
    MessageText(fw::IDS_NONE, "The file holds no settings for: " + missing + ". They were not restored.");
  return true;
}

}  // namespace kq20
