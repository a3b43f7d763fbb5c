/*
 * Keeps all blocks of a record in one byte vector, found through offsets that run parallel to the
 * profile's block list, and moves them to and from an archive. Writing goes through a copy of each
 * block with the password cleared and the numbers swapped, so the record itself is not altered.
 * Reading fills a scratch vector that replaces the held bytes only after every read succeeded. The
 * archive has no block ids or lengths written here: profile order and sizes alone decide where
 * each byte belongs.
 */
#include "modules/framework/core/document/node_record.h"

#include <algorithm>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "platform/archive.h"

namespace fw {

// Blocks of 64, 16 and 8 bytes get offsets 0, 64 and 80 in a vector of 88 zeros. Only the
// profile's address is kept, so the profile must outlive the record and its block list must not
// change.
NodeRecord::NodeRecord(const ModuleProfile& profile) : m_profile(&profile) {
  std::size_t offset = 0;
  for (const auto& b : profile.blocks) {
    m_offsets.push_back(offset);
    offset += b.size;
  }
  m_blocks.assign(offset, 0);
}

std::span<std::uint8_t> NodeRecord::Block(std::uint16_t id) {
  for (std::size_t i = 0; i < m_profile->blocks.size(); ++i)
    if (m_profile->blocks[i].id == id)
      return {m_blocks.data() + m_offsets[i], m_profile->blocks[i].size};
  return {};
}

std::span<const std::uint8_t> NodeRecord::Block(std::uint16_t id) const {
  return const_cast<NodeRecord*>(this)->Block(id);
}

std::uint32_t NodeRecord::IpAddress() const {
  auto b0 = Block(0);
  return b0.size() >= kBlock0IpOffset + 4 ? GetBE32(b0.data() + kBlock0IpOffset) : 0;
}

// A name that fills all 32 bytes has no terminator; the search then stops at the end of the field.
std::string NodeRecord::NodeName() const {
  auto b0 = Block(0);
  if (b0.size() < kBlock0NameOffset + kBlock0NameSize) return {};
  const char* p = reinterpret_cast<const char*>(b0.data() + kBlock0NameOffset);
  return std::string(p, std::find(p, p + kBlock0NameSize, '\0'));
}

void NodeRecord::Reset() {
  header = RequestHeader();
  std::fill(m_blocks.begin(), m_blocks.end(), 0);
}

std::size_t NodeRecord::ArchiveBytes() const {
  std::size_t n = RequestHeader::kSize;
  for (const auto& b : m_profile->blocks) n += b.ArchiveLength();
  return n;
}

// Both ends are clamped to length: with 50 bytes only 48 and 49 are cleared, with 40 none.
void ClearArchiveZeroes(const BlockLayout& layout, std::uint8_t* block, std::size_t length) {
  if (layout.id != 0) return;
  const std::size_t from = std::min(kBlock0PasswordOffset, length);
  const std::size_t to = std::min(from + kBlock0PasswordBytes, length);
  std::fill(block + from, block + to, 0);
}

RequestHeader ArchivedHeader(const RequestHeader& header) {
  RequestHeader archived = header;
  archived.SetCode(LoginCode{});
  return archived;
}

// A two-byte field 12 34 becomes 34 12. A field that reaches past length is left unswapped as a
// whole, in both directions.
void SwapArchiveNumbers(const BlockLayout& layout, std::uint8_t* block, std::size_t length) {
  for (const auto& [offset, width] : layout.archiveNumbers) {
    if (offset + width <= length) std::reverse(block + offset, block + offset + width);
  }
}

std::vector<std::uint8_t> ArchivedImage(const BlockLayout& layout, const std::uint8_t* block) {
  std::vector<std::uint8_t> image(block, block + layout.ArchivedBytes());
  ClearArchiveZeroes(layout, image.data(), image.size());
  SwapArchiveNumbers(layout, image.data(), image.size());
  return image;
}

void NodeRecord::SerializeBlocks(platform::ArchiveWriter& ar) const {
  for (std::size_t i = 0; i < m_profile->blocks.size(); ++i) {
    const BlockLayout& layout = m_profile->blocks[i];
    const std::uint8_t* block = m_blocks.data() + m_offsets[i];
    const std::vector<std::uint8_t> image = ArchivedImage(layout, block);
    // The repeated first word is the change mask, never a zeroed secret.
    if (layout.ArchiveLength() > layout.ArchivedBytes()) ar.WriteBytes(block, 4);
    ar.WriteBytes(image.data(), image.size());
  }
}

void NodeRecord::Serialize(platform::ArchiveWriter& ar) const {
  ArchivedHeader(header).Serialize(ar);
  SerializeBlocks(ar);
}

bool NodeRecord::ReadArchivedBlocks(platform::ArchiveReader& ar,
                                    std::vector<std::uint8_t>& out) const {
  out = m_blocks;
  for (std::size_t i = 0; i < m_profile->blocks.size(); ++i) {
    const BlockLayout& layout = m_profile->blocks[i];
    std::uint8_t* block = out.data() + m_offsets[i];
    if (layout.ArchivedBytes() == 0) std::fill(block, block + layout.size, 0);
    // The next read starts at the same place and overwrites these four bytes as far as the
    // archived part reaches. They must still be consumed, or everything after them would be read
    // four bytes off.
    if (layout.ArchiveLength() > layout.ArchivedBytes() && !ar.ReadBytes(block, 4)) return false;
    if (!ar.ReadBytes(block, layout.ArchivedBytes())) return false;
    ClearArchiveZeroes(layout, block, layout.ArchivedBytes());
    SwapArchiveNumbers(layout, block, layout.ArchivedBytes());
  }
  return true;
}

bool NodeRecord::SerializeBlocks(platform::ArchiveReader& ar) {
  std::vector<std::uint8_t> in;
  if (!ReadArchivedBlocks(ar, in)) return false;
  m_blocks = std::move(in);
  return true;
}

bool NodeRecord::Serialize(platform::ArchiveReader& ar) {
  RequestHeader h;
  std::vector<std::uint8_t> in;
  if (!h.Serialize(ar) || !ReadArchivedBlocks(ar, in)) return false;
  header = ArchivedHeader(h);
  m_blocks = std::move(in);
  return true;
}

}  // namespace fw
