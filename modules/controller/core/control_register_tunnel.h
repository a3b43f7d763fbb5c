// The configuration protocol on a serial link, through the controller's
// control registers instead of SLIP frames: each request becomes register
// transfers of at most 190 bytes (RequestKestoCR/ResponseKestoCR to control
// register 254 at position 108 of unit 1) on register areas of the header
// and the blocks, and the device's answer is read back from them. Every
// transfer's reply is checked before a byte of it is used.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "modules/framework/core/protocol/module_profile.h"

namespace ctl {

// What the tunnel needs of CRavlink on the open serial port.
class RegisterPort {
 public:
  virtual ~RegisterPort() = default;
  virtual int RequestKestoCR(int unit, int function, int position, int controlRegister, int wordCount,
                             const std::uint8_t* data) = 0;
  // *status the controller's status (1 = done); payload into buffer (>= 256 bytes).
  virtual int ResponseKestoCR(int* status, std::uint8_t* buffer) = 0;
  // Modbus at station 0 (the identity request).
  virtual int Request(int function, const std::uint8_t* data, int length) = 0;
  virtual int Response(int* length, int* function, std::uint8_t* buffer) = 0;
  // One pending window message, so the window stays responsive.
  virtual void PumpOneMessage() {}
};

class ControlRegisterTunnel {
 public:
  static constexpr std::size_t kChunkBytes = 190;
  static constexpr std::uint16_t kHeaderRegister = 0x0000;

  // profile: the type code the identity answer must name, the block sizes
  // a reply carries.
  ControlRegisterTunnel(RegisterPort& port, const fw::ModuleProfile& profile)
      : m_port(port), m_profile(profile) {}

  // Carries one request (36-byte header and a write's block) through the
  // registers; the device's reply (its header with the request's
  // transaction id, then the block) or nothing when an exchange failed.
  std::optional<std::vector<std::uint8_t>> Exchange(const std::uint8_t* request, std::size_t length);

  // The first register of a block's area; nothing for a block without one.
  static std::optional<std::uint16_t> AreaOf(std::uint16_t block);
  static std::size_t AreaBytes(std::uint16_t block);

  bool ReadArea(std::uint16_t firstRegister, std::uint8_t* out, std::size_t bytes);
  bool WriteArea(std::uint16_t firstRegister, const std::uint8_t* data, std::size_t bytes);

 private:
  bool Transfer(const std::vector<std::uint8_t>& command, std::uint8_t echo, std::uint8_t* out,
                std::size_t outBytes);
  std::optional<std::vector<std::uint8_t>> ReadReply(const std::uint8_t* request, std::uint16_t block);
  bool Identify();

  RegisterPort& m_port;
  const fw::ModuleProfile& m_profile;
};

}  // namespace ctl
