// The drive behind a KQ-20 card over Modbus TCP: its identification (function
// 71 to the card, unit 0), model name and group count (function 3), group
// names and parameter records (vendor function 99). Each request goes once
// and waits up to 3000 ms; a reply counts only with the request's function.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "modules/kq20/core/drive_data.h"

namespace kq20 {

class CKQ20DocCore;

inline constexpr int kDriveReplyWaitMs = 3000;
inline constexpr int kFunctionIdentify = 71, kFunctionDrive = 99;
inline constexpr std::uint16_t kModelRegister = 0x2110, kGroupCountRegister = 0x2111;
inline constexpr std::uint16_t kGroupNameBase = 0x3100;
inline constexpr std::size_t kRecordBytes = 30;
inline constexpr std::size_t kGroupNameLimit = 99;

// Drive model by product-type code (high byte of 0x2110); "N/A" for others.
std::string DriveModelFor(int code);

// Data of the identification request: a read device identification frame
// wrapped for the card.
std::span<const std::uint8_t> IdentificationRequest();

struct IdentificationReply {
  std::string productCode;
  std::optional<std::string> revision;  // with a second object
};
// The answer to the identification frame; nullopt when it is none or an
// object's length runs past the reply.
std::optional<IdentificationReply> ParseIdentification(std::span<const std::uint8_t> data);

// A group name reply: text up to its first zero byte, at most 99 characters.
std::string GroupNameText(std::span<const std::uint8_t> data);

// Takes the whole 30-byte records of a reply (at most `requested`) into
// group g from position `first` on; returns how many were taken.
int TakeParameterRecords(DriveParameterTable& table, int group, int first, int requested,
                         std::span<const std::uint8_t> data);

// The drive's communication address: StationAddr of the current card's
// block 0x0B (0 without a current card).
int DriveStation(CKQ20DocCore& doc);

// What the Parameter List page does to the document over the link; the
// Device.xml path is the program folder's.
class DriveAccess {
 public:
  DriveAccess(CKQ20DocCore& doc, std::string deviceXmlPath)
      : m_doc(doc), m_deviceXml(std::move(deviceXmlPath)) {}

  bool IdentifyDrive();
  std::string ReadDriveModelName();
  // -1 when the link or the reply failed.
  int ReadGroupCount();
  // Fills the table; 909 or 910 on failure. True when every group was read.
  bool ReadDriveGroups();
  bool ReadGroupParameters(int group);
  bool HasParameterPages() const;

 private:
  CKQ20DocCore& m_doc;
  std::string m_deviceXml;
};

}  // namespace kq20
