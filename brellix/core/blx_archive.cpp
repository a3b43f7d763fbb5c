/*
 * Each field call works in both directions: with a writer it notes the field's start and appends
 * the bytes, with a reader it fills the variable. One serializer can therefore serve saving and
 * loading, and the order of its calls is the file layout. Failure is kept in the archive, so a
 * caller may read several fields and test Failed once.
 */
#include "brellix/core/blx_archive.h"

#include <algorithm>

namespace blx {

bool BlxArchive::Has(std::size_t n) {
  if (IsStoring()) return true;
  if (Failed() || m_reader->Remaining() < n) {
    m_failed = true;
    return false;
  }
  return true;
}

void BlxArchive::U8(std::uint8_t& v) {
  if (m_writer) {
    FieldStarts();
    m_writer->WriteU8(v);
  } else {
    v = Failed() ? 0 : m_reader->ReadU8();
  }
}

void BlxArchive::I32(std::int32_t& v) {
  if (m_writer) {
    FieldStarts();
    m_writer->WriteI32(v);
  } else {
    v = Failed() ? 0 : m_reader->ReadI32();
  }
}

void BlxArchive::U16LE(std::uint16_t& v) {
  if (m_writer) {
    FieldStarts();
    m_writer->WriteU16(v);
  } else {
    v = Failed() ? 0 : m_reader->ReadU16();
  }
}

void BlxArchive::U16BE(std::uint16_t& v) {
  if (m_writer) {
    FieldStarts();
    m_writer->WriteU8(static_cast<std::uint8_t>(v >> 8));
    m_writer->WriteU8(static_cast<std::uint8_t>(v));
  } else {
    const std::uint16_t le = Failed() ? 0 : m_reader->ReadU16();
    // The reader puts the low byte first, so the halves are swapped: bytes 12 34 arrive as 0x3412
    // and become 0x1234.
    v = static_cast<std::uint16_t>((le >> 8) | (le << 8));
  }
}

void BlxArchive::U32LE(std::uint32_t& v) {
  if (m_writer) {
    FieldStarts();
    m_writer->WriteU32(v);
  } else {
    v = Failed() ? 0 : m_reader->ReadU32();
  }
}

void BlxArchive::U32BE(std::uint32_t& v) {
  if (m_writer) {
    FieldStarts();
    // High byte first: 0x12345678 goes out as 12 34 56 78.
    for (int s = 24; s >= 0; s -= 8) m_writer->WriteU8(static_cast<std::uint8_t>(v >> s));
  } else {
    const std::uint32_t le = Failed() ? 0 : m_reader->ReadU32();
    v = ((le & 0xFF) << 24) | ((le & 0xFF00) << 8) | ((le >> 8) & 0xFF00) | (le >> 24);
  }
}

void BlxArchive::Bytes(std::uint8_t* data, std::size_t size) {
  if (m_writer) {
    FieldStarts();
    m_writer->WriteBytes(data, size);
  } else if (Failed() || !m_reader->ReadBytes(data, size)) {
    // Clears the whole field, so no partly read text is left in it.
    std::fill(data, data + size, std::uint8_t{0});
  }
}

}  // namespace blx
