// Binary archive with the byte layout of MFC's CArchive for the types the
// project files use: little-endian numbers and length-prefixed strings
// (a byte length; 0xFF then a 16-bit length; 0xFFFF then a 32-bit length).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace platform {

class ArchiveWriter {
 public:
  void WriteU8(std::uint8_t v);
  void WriteU16(std::uint16_t v);
  void WriteU32(std::uint32_t v);
  void WriteI32(std::int32_t v) { WriteU32(static_cast<std::uint32_t>(v)); }
  void WriteU64(std::uint64_t v);
  void WriteDouble(double v);
  void WriteBytes(const void* data, std::size_t size);
  void WriteString(const std::string& s);  // CString in the ANSI form
  const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

 private:
  std::vector<std::uint8_t> m_bytes;
};

// Reads never pass the end: a read that does not fit sets the failed flag,
// returns zero/empty, and every later read fails too.
class ArchiveReader {
 public:
  ArchiveReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  explicit ArchiveReader(const std::vector<std::uint8_t>& bytes)
      : ArchiveReader(bytes.data(), bytes.size()) {}

  std::uint8_t ReadU8();
  std::uint16_t ReadU16();
  std::uint32_t ReadU32();
  std::int32_t ReadI32() { return static_cast<std::int32_t>(ReadU32()); }
  std::uint64_t ReadU64();
  double ReadDouble();
  bool ReadBytes(void* out, std::size_t size);
  std::string ReadString();

  bool Failed() const { return m_failed; }
  std::size_t Position() const { return m_pos; }
  std::size_t Remaining() const { return m_size - m_pos; }
  bool AtEnd() const { return m_pos == m_size; }

 private:
  bool Take(std::size_t n);
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
  bool m_failed = false;
};

}  // namespace platform
