/*
 * Turns numbers and strings into a growing byte buffer and reads them back from memory that the
 * reader only points into, so that memory must outlive the reader. No field carries a tag: reads
 * must follow the order and widths of the writes. Fixed-size reads pass through Take, which guards
 * the shared position and the failed flag, so a caller can read a whole record and ask Failed()
 * once at the end.
 */
#include "platform/archive.h"

#include <cstring>

#include "platform/codepage.h"

namespace platform {

void ArchiveWriter::WriteU8(std::uint8_t v) { m_bytes.push_back(v); }

void ArchiveWriter::WriteU16(std::uint16_t v) {
  m_bytes.push_back(static_cast<std::uint8_t>(v));
  m_bytes.push_back(static_cast<std::uint8_t>(v >> 8));
}

void ArchiveWriter::WriteU32(std::uint32_t v) {
  for (int i = 0; i < 4; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ArchiveWriter::WriteU64(std::uint64_t v) {
  for (int i = 0; i < 8; ++i) m_bytes.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
}

void ArchiveWriter::WriteDouble(double v) {
  std::uint64_t bits = 0;
  // Copies the bit pattern, so NaN payloads and negative zero come back exactly.
  std::memcpy(&bits, &v, sizeof bits);
  WriteU64(bits);
}

void ArchiveWriter::WriteBytes(const void* data, std::size_t size) {
  const auto* p = static_cast<const std::uint8_t*>(data);
  m_bytes.insert(m_bytes.end(), p, p + size);
}

void ArchiveWriter::WriteString(const std::string& s) {
  const std::size_t n = s.size();
  // 300 bytes are written as FF 2C 01 and then the text. The 16-bit form stops below 0xFFFE
  // because ReadString takes that word as its UTF-16 mark; 65534 bytes therefore use the 32-bit
  // form.
  if (n < 0xFF) {
    WriteU8(static_cast<std::uint8_t>(n));
  } else if (n < 0xFFFE) {
    WriteU8(0xFF);
    WriteU16(static_cast<std::uint16_t>(n));
  } else {
    WriteU8(0xFF);
    WriteU16(0xFFFF);
    WriteU32(static_cast<std::uint32_t>(n));
  }
  WriteBytes(s.data(), n);
}

bool ArchiveReader::Take(std::size_t n) {
  // m_pos never exceeds m_size, so the subtraction cannot wrap, whereas m_pos + n could for a huge
  // n.
  if (m_failed || n > m_size - m_pos) {
    m_failed = true;
    return false;
  }
  return true;
}

std::uint8_t ArchiveReader::ReadU8() {
  if (!Take(1)) return 0;
  return m_data[m_pos++];
}

std::uint16_t ArchiveReader::ReadU16() {
  if (!Take(2)) return 0;
  const std::uint16_t v = static_cast<std::uint16_t>(m_data[m_pos] | (m_data[m_pos + 1] << 8));
  m_pos += 2;
  return v;
}

std::uint32_t ArchiveReader::ReadU32() {
  if (!Take(4)) return 0;
  std::uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | m_data[m_pos + static_cast<std::size_t>(i)];
  m_pos += 4;
  return v;
}

std::uint64_t ArchiveReader::ReadU64() {
  if (!Take(8)) return 0;
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = (v << 8) | m_data[m_pos + static_cast<std::size_t>(i)];
  m_pos += 8;
  return v;
}

double ArchiveReader::ReadDouble() {
  const std::uint64_t bits = ReadU64();
  double v = 0;
  std::memcpy(&v, &bits, sizeof v);
  return v;
}

bool ArchiveReader::ReadBytes(void* out, std::size_t size) {
  if (!Take(size)) return false;
  // With size 0, out may be null, which memcpy does not allow.
  if (size > 0) std::memcpy(out, m_data + m_pos, size);
  m_pos += size;
  return true;
}

std::string ArchiveReader::ReadString() {
  // The length prefix grows in steps: byte, then word, then double word
  // (and a 64-bit length after 0xFFFFFFFF). A word of 0xFFFE marks a
  // UTF-16 string whose length in characters follows.
  bool wide = false;
  std::uint64_t n = ReadU8();
  for (;;) {
    // A failed read yields 0, which ends the loop here; the flag is tested after it.
    if (n < 0xFF) break;
    n = ReadU16();
    // FF FE FF 03 gives wide with n = 3, so 6 bytes follow. A second 0xFFFE is taken as a plain
    // length.
    if (n == 0xFFFE && !wide) {
      wide = true;
      n = ReadU8();
      continue;
    }
    if (n < 0xFFFF) break;
    n = ReadU32();
    if (n == 0xFFFFFFFFu) n = ReadU64();
    break;
  }
  if (m_failed) return {};
  const std::uint64_t bytes = wide ? n * 2 : n;
  // Doubling a 64-bit length can wrap; halving it again reveals that.
  if (wide && bytes / 2 != n) {
    m_failed = true;
    return {};
  }
  // Compared in 64 bits before any cast or allocation, so a false length costs no memory.
  if (bytes > Remaining()) {
    m_failed = true;
    return {};
  }
  std::string raw(reinterpret_cast<const char*>(m_data + m_pos), static_cast<std::size_t>(bytes));
  m_pos += static_cast<std::size_t>(bytes);
  if (!wide) return raw;
  auto text = ConvertCodePage(raw, 1200, 65001);
  if (!text) {
    m_failed = true;
    return {};
  }
  return *text;
}

}  // namespace platform
