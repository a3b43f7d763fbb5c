/*
 * Lays out the request frames for a module's data window. Each builder takes a zeroed frame from
 * Start, puts its fields in and sets how many registers to send and to read back. Byte counts are
 * clamped to one chunk, so a longer image has to be split by the caller first.
 */
#include "brellix/core/transfer/controller_frames.h"

#include <algorithm>

namespace blx {

namespace {

void Put16(WindowFrame& f, int at, unsigned v) {
  f.bytes[at] = static_cast<std::uint8_t>(v >> 8);
  f.bytes[at + 1] = static_cast<std::uint8_t>(v);
}

WindowFrame Start(std::uint8_t code) {
  WindowFrame f;
  f.code = code;
  f.bytes[1] = code;
  return f;
}

int Clamp(int n, int most) { return std::clamp(n, 0, most); }

}  // namespace

WindowFrame BuildWriteFrame(std::uint8_t code, std::uint16_t address, const std::uint8_t* data, int n) {
  n = Clamp(n, kWriteChunk);
  WindowFrame f = Start(code);
  Put16(f, 2, address);
  Put16(f, 4, static_cast<unsigned>(n / 2));
  f.bytes[6] = static_cast<std::uint8_t>(n);
  if (n) std::copy(data, data + n, f.bytes.begin() + 7);
  // Seven head bytes plus data, rounded up to whole registers: 70 data bytes give 39 registers,
  // the last byte being padding.
  f.registersWritten = (7 + n + 1) / 2;
  f.registersRead = 35;
  return f;
}

WindowFrame BuildReadFrame(std::uint8_t code, std::uint16_t address, int n) {
  n = Clamp(n, kReadChunk);
  WindowFrame f = Start(code);
  Put16(f, 2, address);
  Put16(f, 4, static_cast<unsigned>(n / 2));
  f.registersWritten = 3;
  f.registersRead = 40;
  f.dataOffset = 3;
  return f;
}

WindowFrame BuildWriteGroupsFrame(std::uint32_t offset, const std::uint8_t* data, int n) {
  n = Clamp(n, kWriteChunk);
  WindowFrame f = Start(WIN_WRITE_GROUPS);
  // Counts the bytes after this field: 4 of offset, 2 of word count, then the data.
  Put16(f, 2, static_cast<unsigned>(n + 6));
  Put16(f, 4, offset >> 16);
  Put16(f, 6, offset & 0xFFFF);
  Put16(f, 8, static_cast<unsigned>(n / 2));
  if (n) std::copy(data, data + n, f.bytes.begin() + 10);
  // Rounds down, so n must be even; the group list image is padded before it is chunked.
  f.registersWritten = (n + 10) / 2;
  f.registersRead = f.registersWritten;
  return f;
}

WindowFrame BuildReadGroupsFrame(std::uint32_t offset, int wordCount, int readBack) {
  WindowFrame f = Start(WIN_READ_GROUPS);
  Put16(f, 2, 6);
  Put16(f, 4, offset >> 16);
  Put16(f, 6, offset & 0xFFFF);
  Put16(f, 8, static_cast<unsigned>(Clamp(wordCount, 0xFFFF)));
  f.registersWritten = 5;
  // 40 registers hold the 6 head bytes and a 74-byte chunk exactly; 5 hold the head and the 4-byte
  // length.
  f.registersRead = readBack;
  f.dataOffset = 6;
  return f;
}

WindowFrame BuildCommandFrame(std::uint16_t address, std::uint16_t value) {
  WindowFrame f = Start(WIN_COMMAND);
  Put16(f, 2, address);
  Put16(f, 4, value);
  f.registersWritten = 3;
  f.registersRead = 1;
  return f;
}

WindowFrame BuildRestoreDefaultsFrame() {
  WindowFrame f = Start(WIN_RESTORE_DEFAULTS);
  Put16(f, 2, 0);
  Put16(f, 4, 1);
  f.registersWritten = 3;
  f.registersRead = 3;
  return f;
}

}  // namespace blx
