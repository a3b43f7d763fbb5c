// The 36-byte header that starts every request and reply of the module
// configuration protocol. The bytes are held exactly as they travel
// (big-endian); the accessors convert.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {
class ArchiveWriter;
class ArchiveReader;
}  // namespace platform

namespace comm::wire {

enum Command : std::uint16_t {
  kCmdSearch = 0,
  kCmdRead = 2,
  kCmdWrite = 4,
  kCmdLogin = 6,
  kCmdFactoryReset = 8,
};

// Status words a device answers with (beside command + 1).
enum Status : std::uint16_t {
  kStatusReadOk = 3,
  kStatusWriteOk = 5,
  kStatusNeedsCheck = 0x8005,
  kStatusReadOkFlagged = 0xC003,
  kStatusWriteOkFlagged = 0xC005,
};

// LoginState values.
inline constexpr std::uint16_t kLoginRequired = 1;
inline constexpr std::uint16_t kLoginCarried = 2;

using MacAddress = std::array<std::uint8_t, 6>;
using LoginCode = std::array<std::uint8_t, 4>;

// The first four characters of a password, zero-padded.
LoginCode LoginCodeFromPassword(const std::string& password);

class RequestHeader {
 public:
  static constexpr std::size_t kSize = 36;
  // Byte offsets of the fields.
  static constexpr std::size_t kTypeOffset = 0;
  static constexpr std::size_t kVersionOffset = 2;
  static constexpr std::size_t kTransactionOffset = 4;
  static constexpr std::size_t kCommandOffset = 8;
  static constexpr std::size_t kMacOffset = 10;
  static constexpr std::size_t kBlockOffset = 16;
  static constexpr std::size_t kLoginStateOffset = 18;
  static constexpr std::size_t kLoginCodeOffset = 20;
  static constexpr std::size_t kSubtypeOffset = 30;
  static constexpr std::size_t kFirmwareOffset = 32;
  static constexpr std::size_t kEndOffset = 34;

  RequestHeader() { bytes_.fill(0); }
  // Takes the first kSize bytes; the caller has checked the length.
  static RequestHeader FromBytes(const std::uint8_t* data);

  std::uint16_t TypeCode() const { return Get16(kTypeOffset); }
  void SetTypeCode(std::uint16_t v) { Put16(kTypeOffset, v); }
  std::uint16_t Version() const { return Get16(kVersionOffset); }
  void SetVersion(std::uint16_t v) { Put16(kVersionOffset, v); }
  std::uint32_t TransactionId() const;
  void SetTransactionId(std::uint32_t v);
  std::uint16_t CommandOrStatus() const { return Get16(kCommandOffset); }
  void SetCommand(std::uint16_t v) { Put16(kCommandOffset, v); }
  MacAddress Mac() const;
  void SetMac(const MacAddress& mac);
  std::uint16_t BlockId() const { return Get16(kBlockOffset); }
  void SetBlockId(std::uint16_t v) { Put16(kBlockOffset, v); }
  std::uint16_t LoginState() const { return Get16(kLoginStateOffset); }
  void SetLoginState(std::uint16_t v) { Put16(kLoginStateOffset, v); }
  LoginCode Code() const;
  void SetCode(const LoginCode& code);
  std::uint16_t DeviceSubtype() const { return Get16(kSubtypeOffset); }
  std::uint16_t FirmwareVersion() const { return Get16(kFirmwareOffset); }
  void SetFirmwareVersion(std::uint16_t v) { Put16(kFirmwareOffset, v); }
  void SetEndWord(std::uint16_t v) { Put16(kEndOffset, v); }

  // Bytes 10 to 33: the node identity and login fields a request may carry.
  void ClearNodeFields();
  void ClearLoginFields();  // LoginState and LoginCode

  const std::uint8_t* data() const { return bytes_.data(); }
  std::uint8_t* data() { return bytes_.data(); }
  bool operator==(const RequestHeader&) const = default;

  void Serialize(platform::ArchiveWriter& ar) const;
  bool Serialize(platform::ArchiveReader& ar);

 private:
  std::uint16_t Get16(std::size_t off) const;
  void Put16(std::size_t off, std::uint16_t v);
  std::array<std::uint8_t, kSize> bytes_;
};

}  // namespace comm::wire
