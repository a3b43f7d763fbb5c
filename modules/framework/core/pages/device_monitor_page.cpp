/*
 * Edits a list of monitored addresses and polls their values over a Modbus link on a window timer.
 * OnApply writes the list to the device and, if the first station is filled and the link allows
 * it, starts the monitor through OnStartStop. Each OnTimer tick requests validity and value
 * registers, shows them in the value grid and, on Ethernet, reads the list again over the
 * configuration link. m_boxOn is the running state and m_polling keeps ticks from nesting; the
 * stop paths go through Stop, except OnDestroy, which does its own shorter teardown.
 */
#include "modules/framework/core/pages/device_monitor_page.h"

#include <algorithm>
#include <array>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/document/device_monitor_strings.h"
#include "modules/framework/core/document/serial_word.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/string_table.h"
#include "modules/framework/core/document/modbus_document_core.h"

namespace fw {

namespace {

constexpr std::uint16_t kReadBlock = 2;

}  // namespace

// The kind and both grids are held by reference and must outlive the page. The grids are not
// called here, so a derived page may own them as members that are constructed later; WireGrids
// connects them afterwards.
DeviceMonitorPage::DeviceMonitorPage(int dialogId, const MonitorKind& kind,
                                     MonitorAddressGrid& addresses, MonitorValueGrid& values)
    : SettingsPage(dialogId, ""),
      m_kind(kind),
      m_addresses(addresses),
      m_values(values),
      m_interval(kind.intervalMs),
      m_caption(kind.Text(kind.startCaption)) {
  AddBlock(kind.block, kind.mask);
}

void DeviceMonitorPage::WireGrids() {
  // Both kinds of message arrive through one callback: the entry message carries an entry and its
  // first row, and the rest are taken as a column and row that changed.
  m_addresses.SetNotify(m_kind.addressMessage, [this](int message, int first, int second) {
    if (message == m_kind.entryMessage) {
      OnEntryPicked(first, second);
    } else {
      OnAddressChanged(first, second);
    }
  });
}

ModbusDocumentCore* DeviceMonitorPage::Gateway() const {
  // Gives null without a document and also for a document that is not a Modbus one, so callers
  // have to test it.
  return dynamic_cast<ModbusDocumentCore*>(Document());
}

void DeviceMonitorPage::SetBox(bool on) {
  m_boxOn = on;
  m_caption = m_kind.Text(on ? m_kind.stopCaption : m_kind.startCaption);
}

bool DeviceMonitorPage::MonitorAllowed() const {
  return Document() && Document()->LinkType() != kLinkSerial;
}

void DeviceMonitorPage::LoadValues(const NodeRecord& node) {
  const SerialWord word = SerialWordOf(node);
  const bool slave = word.Has(kSerialSlave);
  const int linkType = Document() ? Document()->LinkType() : kLinkSerial;
  const auto list = ReadMonitorList(node.Block(m_kind.block), m_kind);
  const int box = m_kind.startBoxId;
  // From this firmware on the master mode decides: mode 0 makes the list editable, modes 1 and 2
  // show it read-only with the start box disabled, and another mode changes nothing. Older
  // firmware goes by the slave flag instead.
  if (FirmwareNumber() >= ModuleFirmware().gatewayRoleWordFrom) {
    switch (word.MasterMode()) {
      case 0:
        m_addresses.SetEditable(true);
        m_addresses.LoadRows(list);
        // The rows must be loaded first, because FirstStationFilled is asked of the grid that was
        // just filled.
        EnableControl(box, m_addresses.FirstStationFilled() && linkType != kLinkSerial);
        break;
      case 1:
      case 2:
        m_addresses.SetEditable(false);
        m_addresses.LoadRows(list);
        EnableControl(box, false);
        break;
      default:
        break;
    }
  } else if (slave) {
    m_addresses.SetEditable(false);
    m_values.SetEnabled(false);
    m_addresses.LoadRows(list);
    EnableControl(box, false);
  } else {
    m_addresses.SetEditable(true);
    m_values.SetEnabled(true);
    m_addresses.LoadRows(list);
    EnableControl(box, m_addresses.FirstStationFilled() && linkType != kLinkSerial);
  }
}

void DeviceMonitorPage::StoreBlock(std::uint16_t id, std::span<std::uint8_t> block) {
  if (id == m_kind.block) WriteMonitorList(block, m_kind, m_addresses.Entries());
}

bool DeviceMonitorPage::OnApply() {
  ModuleDocumentCore* doc = Document();
  // When the values cannot be stored, the page goes back to what the record holds and skips the
  // transfer.
  if (!StoreToRecord() || !doc || !CurrentNode()) {
    LoadFromRecord();
    return true;
  }
  if (ChangeMask() != 0) {
    ModuleConfigProtocol& protocol = doc->Protocol();
    // The whole transfer, link opening to closing, is one exchange.
    auto exchange = protocol.LockExchange();
    if (!protocol.OpenDeviceLink()) {
      Message(IDS_COMM_ERROR);
    } else {
      // The result is kept so that the link is closed after a failed write as well as after a good
      // one.
      const bool written = protocol.WriteBlockVerified(m_kind.block);
      if (!written) Message(IDS_MODIFY_FAILED);
      protocol.CloseDeviceLink();
      // Released before the reload and the monitor start, so neither runs while this exchange is
      // still held.
      exchange.unlock();
      if (written) {
        LoadFromRecord();
        // The box only goes on where the start step follows, so it never
        // shows "on" without a monitor behind it.
        if (m_addresses.FirstStationFilled() && MonitorAllowed() && !m_boxOn) {
          OnStartStop(true);
        }
      }
    }
  }
  // Reached on the failure paths and with an empty mask too, so the page ends up showing the
  // record in each case.
  LoadFromRecord();
  return true;
}

void DeviceMonitorPage::OnStartStop(bool on) {
  ModbusDocumentCore* doc = Gateway();
  if (on) {
    // The timer is started and the box set only once the link is open; otherwise the box is put
    // back to off with the start caption.
    if (doc && doc->OpenModbusLink()) {
      m_values.Highlight(0, 0);
      if (m_timer) m_timer->SetTimer(m_kind.timerId, m_interval);
      SetBox(true);
    } else {
      SetBox(false);
    }
    return;
  }
  Stop();
}

void DeviceMonitorPage::Stop() {
  // The timer goes first, so no new tick is scheduled while the link is being closed. The box is
  // cleared before UpdateData shows the members again.
  if (m_timer) m_timer->KillTimer(m_kind.timerId);
  SetBox(false);
  m_values.Clear();
  if (ModbusDocumentCore* doc = Gateway()) doc->CloseModbusLink();
  // The box shows up again however the monitor stopped.
  UpdateData(false);
}

// Needs a gateway document and a current node, both used without a test; OnTimer checks them
// before calling. The station number comes from the node's own block and falls back to 0 if that
// block is too short.
bool DeviceMonitorPage::Request(std::uint16_t first, std::uint16_t count, std::uint8_t* out) {
  ModbusSession* modbus = Gateway()->Modbus();
  const NodeRecord* node = CurrentNode();
  const auto serial = node->Block(m_kind.stationBlock);
  const int station = serial.size() >= m_kind.stationOffset + 2
                          ? GetBE16(&serial[m_kind.stationOffset])
                          : 0;
  // Registers without a valid reply show as zeros; only a request that did
  // not go out stops the monitor.
  return modbus &&
         modbus->ReadRegisters(station, first, count, out, kReplyWaitMs) != ModbusRead::NotSent;
}

void DeviceMonitorPage::OnTimer() {
  // A box shown during a poll lets further ticks through; they wait for it.
  if (!m_boxOn || m_polling || !Gateway() || !CurrentNode()) return;
  m_polling = true;
  const bool rest = m_kind.timerRestsDuringTick && m_timer;
  if (rest) m_timer->KillTimer(m_kind.timerId);
  // Registers are two bytes each, so these buffers hold 7 validity and 100 value registers; a
  // kind's counts must stay within that.
  std::array<std::uint8_t, 14> validity{};
  std::array<std::uint8_t, 200> values{};
  const bool validSent = Request(m_kind.validRegister, m_kind.validCount, validity.data());
  const bool valuesSent = Request(m_kind.valueRegister, m_kind.valueCount, values.data());
  if (!validSent || !valuesSent) {
    // Stop comes before the message, so no timer keeps firing while the box is open, and m_polling
    // stays set until the box is closed.
    Stop();
    Message(IDS_COMM_ERROR);
    m_polling = false;
    return;
  }
  const auto list = ReadMonitorList(CurrentNode()->Block(m_kind.block), m_kind);
  m_values.ShowValues(list, std::span(values).first(m_kind.valueCount * 2u), validity);
  if (Document()->LinkType() == kLinkEthernet) RereadList();
  m_polling = false;
  // RereadList may have stopped the monitor in the meantime, so the timer is set again only if the
  // box is still on.
  if (rest && m_boxOn) m_timer->SetTimer(m_kind.timerId, m_interval);
}

void DeviceMonitorPage::RereadList() {
  ModuleConfigProtocol& protocol = Document()->Protocol();
  auto exchange = protocol.LockExchange();
  if (!protocol.OpenDeviceLink()) {
    // The exchange is given up before the message box, which would otherwise hold it for as long
    // as the box is open.
    exchange.unlock();
    // Every tick would tell it again while the box is up: stop first.
    Stop();
    Message(IDS_COMM_ERROR);
    return;
  }
  // A reply is awaited only if the request went out. Whatever comes of it, the link is closed and
  // the page reloaded from the record.
  if (protocol.BuildAndSendRequest(kReadBlock, m_kind.block) > 0) {
    protocol.ReceiveReply(kReadBlock, m_kind.block);
  }
  protocol.CloseDeviceLink();
  exchange.unlock();
  LoadFromRecord();
}

bool DeviceMonitorPage::OnKillActive() {
  if (m_boxOn) Stop();
  return true;
}

// Does the part of Stop that matters when the window goes away: timer and link are released, but
// grid, caption and controls are not touched.
void DeviceMonitorPage::OnDestroy() {
  if (!m_boxOn) return;
  if (m_timer) m_timer->KillTimer(m_kind.timerId);
  m_boxOn = false;
  if (ModbusDocumentCore* doc = Gateway()) doc->CloseModbusLink();
}

void DeviceMonitorPage::OnAddressChanged(int column, int) {
  // Only columns 0-3 mark the list as changed; the host is notified and a running monitor stopped
  // for other columns as well.
  if (column >= 0 && column <= 3) SetChangeMask(ChangeMask() | m_kind.mask);
  if (notifyHost) notifyHost();
  OnKillActive();  // editing stops the monitor
}

void DeviceMonitorPage::OnEntryPicked(int entry, int firstRow) {
  if (m_boxOn) m_values.Highlight(entry, firstRow);
}

}  // namespace fw
