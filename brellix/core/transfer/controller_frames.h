// The frames written into a module's data window (control register 120 on)
// and what each expects back. Every frame is built in a cleared buffer;
// multi-byte fields are big-endian.
#pragma once

#include <array>
#include <cstdint>

namespace blx {

enum WindowCode : std::uint8_t {
  WIN_WRITE_DATA = 0x10,
  WIN_WRITE_TEXT = 0x69,
  WIN_READ_DATA = 0x03,
  WIN_READ_TEXT = 0x67,
  WIN_WRITE_GROUPS = 0x6B,
  WIN_READ_GROUPS = 0x6A,
  WIN_COMMAND = 0x06,
  WIN_RESTORE_DEFAULTS = 0x68,
};

enum ControlRegister : int {
  CR_FIRMWARE_VERSION = 1,
  CR_MODULE_STATUS = 11,
  CR_TRANSFER_REQUEST = 116,
  CR_TRANSFER_STATE = 117,
  CR_CONTROL = 118,
  CR_DATA_WINDOW = 120,
};

constexpr int kWindowBufferSize = 512;
constexpr int kWriteChunk = 70;       // data bytes per written frame
constexpr int kReadChunk = 76;        // data and text reads
constexpr int kGroupReadChunk = 74;   // group-list reads

struct WindowFrame {
  std::array<std::uint8_t, kWindowBufferSize> bytes{};
  std::uint8_t code = 0;
  int registersWritten = 0;
  int registersRead = 0;  // the read-back
  int dataOffset = 0;     // where an answer's data starts (reads)
};

// WIN_WRITE_DATA / WIN_WRITE_TEXT: n is 1 to 70.
WindowFrame BuildWriteFrame(std::uint8_t code, std::uint16_t address, const std::uint8_t* data, int n);
// WIN_READ_DATA / WIN_READ_TEXT of n bytes.
WindowFrame BuildReadFrame(std::uint8_t code, std::uint16_t address, int n);
WindowFrame BuildWriteGroupsFrame(std::uint32_t offset, const std::uint8_t* data, int n);
// readBack 40 for a chunk, 5 for the length read.
WindowFrame BuildReadGroupsFrame(std::uint32_t offset, int wordCount, int readBack = 40);
WindowFrame BuildCommandFrame(std::uint16_t address, std::uint16_t value);
WindowFrame BuildRestoreDefaultsFrame();

}  // namespace blx
