// One archive for both directions, as the record serializers exchange every
// field with it: storing writes the field, loading reads into it. Loading
// never passes the end of its bytes: a short read marks the archive failed,
// leaves the field zero, and every later read fails too.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/archive.h"

namespace blx {

class BlxArchive {
 public:
  explicit BlxArchive(platform::ArchiveWriter& writer) : m_writer(&writer) {}
  explicit BlxArchive(platform::ArchiveReader& reader) : m_reader(&reader) {}

  bool IsStoring() const { return m_writer != nullptr; }
  bool IsLoading() const { return m_reader != nullptr; }
  bool Failed() const { return m_failed || (m_reader && m_reader->Failed()); }
  // Refuses the rest of a stream whose content cannot be right.
  void Fail() { m_failed = true; }
  std::size_t Remaining() const { return m_reader ? m_reader->Remaining() : 0; }
  // False (and failed) when fewer than n bytes are left to load; storing
  // always has room.
  bool Has(std::size_t n);

  void U8(std::uint8_t& v);
  void I32(std::int32_t& v);
  void U16LE(std::uint16_t& v);
  void U16BE(std::uint16_t& v);
  void U32LE(std::uint32_t& v);
  void U32BE(std::uint32_t& v);
  void Bytes(std::uint8_t* data, std::size_t size);
  template <std::size_t N>
  void Text(std::array<std::uint8_t, N>& field) {
    Bytes(field.data(), N);
  }

  // Storing: where each field's bytes start in the writer, one entry per
  // field written from now on (a check names the field two images differ in).
  void MarkFieldStarts(std::vector<std::size_t>* starts) { m_starts = starts; }

  platform::ArchiveWriter* Writer() { return m_writer; }
  platform::ArchiveReader* Reader() { return m_reader; }

 private:
  platform::ArchiveWriter* m_writer = nullptr;
  platform::ArchiveReader* m_reader = nullptr;
  bool m_failed = false;
  std::vector<std::size_t>* m_starts = nullptr;

  void FieldStarts() {
    if (m_starts && m_writer) m_starts->push_back(m_writer->Bytes().size());
  }
};

}  // namespace blx
