/*
 * Queries the drive behind the card over Modbus and keeps the answers in the document.
 * IdentifyDrive fills DriveIdentification; ReadDriveGroups fills the model name and
 * DriveParameterTable, group by group. Ask needs a link that is already open, and the functions
 * that call it open the link and close it again themselves. The parsing functions work on reply
 * bytes alone and check lengths before they read.
 */
#include "modules/kq20/core/drive_access.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/modbus_session.h"
#include "modules/kq20/core/device_xml.h"
#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_pages.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/kq20_strings.h"

namespace kq20 {
namespace {

constexpr std::size_t kStationOffset = 16;  // StationAddr in block 0x0B
constexpr int kRecordsPerRequest = 8;
// Steps of 8 reach 96, where the last request asks for four records, 96 to 99.
constexpr int kLastRequestFirst = 96, kLastRequestRecords = 4;

// High byte first, as Modbus sends words: address 0x0210 with count 8 gives 02 10 00 08.
std::array<std::uint8_t, 4> AddressAndCount(std::uint16_t address, std::uint16_t count) {
  return {static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address),
          static_cast<std::uint8_t>(count >> 8), static_cast<std::uint8_t>(count)};
}

// A field that fills its width has no terminating zero; the search ends at the width and does not
// run into the next field.
std::string TextField(const std::uint8_t* p, std::size_t width) {
  const std::size_t n = std::find(p, p + width, 0) - p;
  return std::string(reinterpret_cast<const char*>(p), n);
}

// One request on the open link; the reply's data, or nullopt.
std::optional<std::vector<std::uint8_t>> Ask(CKQ20DocCore& doc, int station, int function,
                                             std::span<const std::uint8_t> data) {
  fw::ModbusSession* session = doc.Modbus();
  if (!session) return std::nullopt;
  std::vector<std::uint8_t> reply;
  if (session->Request(station, function, data, reply, kDriveReplyWaitMs) != fw::ModbusRead::Ok)
    return std::nullopt;
  return reply;
}

// One holding register of the drive; nullopt when the link or the reply failed.
std::optional<std::uint16_t> ReadDriveRegister(CKQ20DocCore& doc, std::uint16_t address) {
  if (!doc.OpenModbusLink()) return std::nullopt;
  const auto request = AddressAndCount(address, 1);
  const auto reply = Ask(doc, DriveStation(doc), 3, request);
  // Closed before the reply is looked at, so a failed request does not leave the link open.
  doc.CloseModbusLink();
  if (!reply || reply->size() < 2) return std::nullopt;
  return fw::GetBE16(reply->data());
}

}  // namespace

std::string DriveModelFor(int code) {
  if (code < 20 || code > 53 || code == 24) return kNotAvailable;
  return "Tavrin-T" + std::to_string(code);
}

// The bytes are static, so the span stays valid after the return.
std::span<const std::uint8_t> IdentificationRequest() {
  static constexpr std::uint8_t request[] = {0x01, 0x07, 0x00, 0x0B, 0x07, 0xD0, 0x00, 0x00,
                                             0x00, 0x05, 0xFF, 0x2B, 0x0E, 0x01, 0x01};
  return request;
}

std::optional<IdentificationReply> ParseIdentification(std::span<const std::uint8_t> data) {
  constexpr std::size_t kFunctionAt = 9, kCountAt = 15, kFirstObject = 16;
  // The size test covers the count byte and the first object's id and length, all read before the
  // loop's own checks matter.
  if (data.size() < kFirstObject + 2 || data[kFunctionAt] != 0x2B) return std::nullopt;
  const int objects = data[kCountAt];
  if (objects < 1) return std::nullopt;
  IdentificationReply out;
  std::size_t at = kFirstObject;
  // Objects are told apart by position, not by id: the first is the product code, the second the
  // revision. With just one object the revision stays unset.
  for (int i = 0; i < std::min(objects, 2); ++i) {
    // Object id, length, value: every byte must be inside the reply.
    if (at + 2 > data.size()) return std::nullopt;
    // With the first object at 16 and a length of 5, the value takes bytes 18 to 22 and the next
    // object starts at 23.
    const std::size_t length = data[at + 1];
    if (at + 2 + length > data.size()) return std::nullopt;
    std::string value(reinterpret_cast<const char*>(data.data() + at + 2), length);
    if (i == 0)
      out.productCode = std::move(value);
    else
      out.revision = std::move(value);
    at += 2 + length;
  }
  return out;
}

std::string GroupNameText(std::span<const std::uint8_t> data) {
  return TextField(data.data(), std::min(data.size(), kGroupNameLimit));
}

// Stores the records of one reply and returns how many it took; the caller marks the remaining
// positions. Arguments outside the table take nothing and return 0.
int TakeParameterRecords(DriveParameterTable& table, int group, int first, int requested,
                         std::span<const std::uint8_t> data) {
  if (group < 0 || group >= DriveParameterTable::kGroups || first < 0 ||
      first >= DriveParameterTable::kPerGroup || requested <= 0)
    return 0;
  // The division drops an incomplete record at the end. The count is then held to what was asked
  // for and to what is left of the group.
  const int whole = static_cast<int>(data.size() / kRecordBytes);
  const int n = std::min({whole, requested, DriveParameterTable::kPerGroup - first});
  for (int j = 0; j < n; ++j) {
    const std::uint8_t* r = data.data() + j * kRecordBytes;
    const int position = first + j;
    const int index = group * DriveParameterTable::kPerGroup + position;
    DriveParameterEntry& e = table.entries[index];
    char text[16];
    // Group 2, position 5 gets the number "02-05", the address text "0205" and the numeric address
    // 2 * 256 + 5 = 517.
    std::snprintf(text, sizeof text, "%02d-%02d", group, position);
    e.number = text;
    std::snprintf(text, sizeof text, "%02X%02X", group, position);
    e.address = text;
    e.value = fw::GetBE16(r);
    e.maximum = fw::GetBE16(r + 2);
    e.minimum = fw::GetBE16(r + 4);
    e.attributes = fw::GetBE16(r + 6);
    e.defaultValue = fw::GetBE16(r + 8);
    // Five words come first, then 16 bytes of description and 4 of unit, so a record must span at
    // least 30 bytes.
    e.description = TextField(r + 10, 16);
    e.unit = TextField(r + 26, 4);
    // Clears the mark an earlier read without this record may have left.
    e.missing = false;
    table.addresses[index] = static_cast<std::uint16_t>(group * 256 + position);
  }
  return n;
}

// Gives 0 when no node is current or its card block is too short to hold the station address.
int DriveStation(CKQ20DocCore& doc) {
  const fw::NodeRecord* node = doc.Nodes().Current();
  if (!node) return 0;
  const auto block = node->Block(kCardBlock);
  if (block.size() < kStationOffset + 2) return 0;
  return fw::GetBE16(block.data() + kStationOffset);
}

bool DriveAccess::IdentifyDrive() {
  DriveIdentification& id = m_doc.DriveIdentification;
  // Reset before the link is tried, so a failed attempt does not leave the previous drive's data
  // behind.
  id = {};
  id.productType = id.revision = kNotAvailable;
  if (!m_doc.OpenModbusLink()) return false;
  const auto reply = Ask(m_doc, 0, kFunctionIdentify, IdentificationRequest());
  m_doc.CloseModbusLink();
  if (!reply) return false;
  const auto parsed = ParseIdentification(*reply);
  if (!parsed) return false;
  // Set only once the reply has been parsed. The product type may still be "N/A" when the
  // description file does not list the code.
  id.identified = true;
  id.productCode = parsed->productCode;
  if (parsed->revision) id.revision = *parsed->revision;
  id.productType = ProductTypeFromFile(m_deviceXml, id.productCode);
  return true;
}

std::string DriveAccess::ReadDriveModelName() {
  const auto word = ReadDriveRegister(m_doc, kModelRegister);
  // The model code is the high byte of the register: 0x1E05 gives 30.
  return word ? DriveModelFor(*word >> 8) : std::string(kNotAvailable);
}

int DriveAccess::ReadGroupCount() {
  const auto word = ReadDriveRegister(m_doc, kGroupCountRegister);
  // -1 tells a failed read from a drive that reports 0 groups.
  return word ? *word : -1;
}

// False means only that the link did not open; a failed request marks its positions as missing and
// the loop goes on. The group must lie within the table, because the loop for missing positions
// indexes the entries directly.
bool DriveAccess::ReadGroupParameters(int group) {
  if (!m_doc.OpenModbusLink()) return false;
  DriveParameterTable& table = m_doc.DriveParameterTable;
  const int station = DriveStation(m_doc);
  for (int first = 0; first < DriveParameterTable::kPerGroup; first += kRecordsPerRequest) {
    const int n = first == kLastRequestFirst ? kLastRequestRecords : kRecordsPerRequest;
    const auto request = AddressAndCount(static_cast<std::uint16_t>(group * 256 + first),
                                         static_cast<std::uint16_t>(n));
    const auto reply = Ask(m_doc, station, kFunctionDrive, request);
    // If a request for 16 to 23 brings five records, 16 to 20 are stored and 21 to 23 are marked
    // missing.
    const int taken = reply ? TakeParameterRecords(table, group, first, n, *reply) : 0;
    // Positions without a record keep their true number and address, so the
    // table stays in order and later parameters keep theirs.
    for (int position = first + taken; position < first + n; ++position) {
      const int index = group * DriveParameterTable::kPerGroup + position;
      DriveParameterEntry& e = table.entries[index];
      // Wipes values from an earlier read before the number and address are set again.
      e = {};
      char text[16];
      std::snprintf(text, sizeof text, "%02d-%02d", group, position);
      e.number = text;
      std::snprintf(text, sizeof text, "%02X%02X", group, position);
      e.address = text;
      e.missing = true;
      table.addresses[index] = static_cast<std::uint16_t>(group * 256 + position);
    }
  }
  m_doc.CloseModbusLink();
  return true;
}

bool DriveAccess::ReadDriveGroups() {
  DriveParameterTable& table = m_doc.DriveParameterTable;
  // A failed model read gives "N/A" and does not stop the list; a failed group count does.
  m_doc.DriveModelName = ReadDriveModelName();
  table.groupCount = ReadGroupCount();
  if (table.groupCount <= 0) {
    m_doc.Kq20Message(IDS_EDS_LIST_FAILED);
    return false;
  }
  // The table holds 16 groups; a drive with more shows its first 16.
  table.groupCount = std::min(table.groupCount, DriveParameterTable::kGroups);
  for (int g = 0; g < table.groupCount; ++g) {
    if (!m_doc.OpenModbusLink()) {
      m_doc.Kq20Message(IDS_EDS_GROUPS_FAILED);
      return false;
    }
    const auto request = AddressAndCount(static_cast<std::uint16_t>(kGroupNameBase + g), 1);
    // A group whose name cannot be read still gets its parameters.
    if (const auto reply = Ask(m_doc, DriveStation(m_doc), kFunctionDrive, request))
      table.groupNames[g] = GroupNameText(*reply);
    // ReadGroupParameters opens the link itself, so it is closed here first.
    m_doc.CloseModbusLink();
    if (!ReadGroupParameters(g)) {
      m_doc.Kq20Message(IDS_EDS_LIST_FAILED);
      return false;
    }
  }
  // Counts whole groups, positions marked missing included.
  table.parameterCount = table.groupCount * DriveParameterTable::kPerGroup;
  return true;
}

bool DriveAccess::HasParameterPages() const {
  // A drive that was not identified is given the pages. The kq20:: prefix reaches the free
  // function; without it the name would mean this member.
  return !m_doc.DriveIdentification.identified ||
         kq20::HasParameterPages(m_doc.DriveIdentification.productCode);
}

}  // namespace kq20
