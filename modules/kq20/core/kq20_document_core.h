// The KQ-20 document core: the framework's module document on KQ-20's
// protocol, nodes in the order of the number under their icons, the drive
// data the drive pages fill, and the flags of a start by another tool and
// of the backup page's restore and store.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "modules/framework/core/document/modbus_document_core.h"
#include "modules/framework/core/document/node_number.h"
#include "modules/kq20/core/drive_data.h"
#include "modules/kq20/core/monitor_selection.h"

namespace kq20 {

// Header bytes 28-29, high byte first like every header field.
using fw::NodeNumber;

class CKQ20DocCore : public fw::ModbusDocumentCore {
 public:
  // The host's "no remote address": the search went out as a broadcast.
  static constexpr std::uint32_t kNoRemoteAddress = 0xFFFFFFFF;
  static constexpr int kToolStartPauseMs = 100;

  CKQ20DocCore(const fw::ModuleProfile& profile, fw::DocumentServices services,
               fw::ModbusServices modbus);

  // 10903 sets the tool-start flag; 10900 then, with a remote address set,
  // opens the first card's sheet after its search.
  bool OnCommand(int commandId) override;
  void OnNewDocument() override;
  // A card opens with its drive data and login cleared.
  bool OpenNode(int index) override;

  // The Modbus TCP link to the drive behind the current card: Ethernet only.
  bool OpenModbusLink();
  bool CloseModbusLink();

  int FindParameterIndex(std::uint16_t address) const {
    return kq20::FindParameterIndex(DriveParameterTable, address);
  }
  void ResetDriveData();
  // One of KQ-20's own messages (kq20_strings.h).
  void Kq20Message(int id);
  // The drive description file in the program's Config folder.
  std::string DeviceXmlPath();
  fw::ModuleUi& Ui() { return Services().ui; }

  // Opens the sheet of a node (the view's double click); set by the wx document.
  std::function<void(int index)> openNodeSheet = [](int) {};

  // The card's address for the host's link, host byte order; 0xFFFFFFFF
  // (the broadcast) while a network change may move the card.
  void SetRemoteIPAddr(std::uint32_t address);

  bool toolStart = false;  // started by another tool (10903), for good
  bool restorePending = false;  // restored settings wait to be applied
  bool storePending = false;    // pages copy their controls into the work record
  std::uint32_t remoteAddress = kNoRemoteAddress;  // the host's, taken at construction

  // Filled by the drive pages.
  kq20::DriveIdentification DriveIdentification;
  std::string DriveModelName;
  kq20::DriveParameterTable DriveParameterTable;
  bool MonitorSelectionChanged = false;
  // The Parameter List's check boxes and the Monitor page's ranges.
  kq20::MonitorSelection MonitorSelection{};
  kq20::MonitorRangeList MonitorRangeList{};
  kq20::MonitorRangeList MonitorUndoRows{};
  // What the last restore read from its file; made with the first restore.
  std::unique_ptr<fw::NodeRecord> FileRecord;
  // The card's blocks as last read, kept while restored ones wait to be
  // written: a page compares its fields with the card, not with the restore.
  std::unique_ptr<fw::NodeRecord> CardAsRead;

 private:
  std::function<void(std::uint32_t)> m_setRemoteIPAddr;
  bool m_openedAfterToolStart = false;
};

}  // namespace kq20
