// One found device: the two display flags, the header of its last valid
// reply and a copy of each parameter block, laid out as the module's profile
// says. Every multi-byte field inside is held big-endian, as it travelled.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "modules/framework/core/protocol/module_profile.h"
#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"

namespace platform {
class ArchiveWriter;
class ArchiveReader;
}  // namespace platform

namespace fw {

// Block 0 fields every framework module shares.
inline constexpr std::size_t kBlock0NameOffset = 4;
inline constexpr std::size_t kBlock0NameSize = 32;
inline constexpr std::size_t kBlock0IpOffset = 36;

// Where every module's record holds a device password: block 0 bytes 48-51
// (the password a change sends, or what the device reported there) and the
// login code of a header. No archive (host project, module state file,
// node file) carries them: they are written as zeros, and a load clears
// them whatever the file holds.
inline constexpr std::size_t kBlock0PasswordOffset = 48;
inline constexpr std::size_t kBlock0PasswordBytes = 4;

// The archived bytes of one block as an archive carries them (its password
// cleared).
std::vector<std::uint8_t> ArchivedImage(const BlockLayout& layout, const std::uint8_t* block);
// Clears the bytes an archive never carries (they read back as zeros too).
void ClearArchiveZeroes(const BlockLayout& layout, std::uint8_t* block, std::size_t length);
// A header as an archive carries it: its login code cleared.
RequestHeader ArchivedHeader(const RequestHeader& header);
// Turns the layout's numeric fields between the record's big-endian bytes
// and the archive's little-endian ones (the same swap both ways).
void SwapArchiveNumbers(const BlockLayout& layout, std::uint8_t* block, std::size_t length);

class NodeRecord {
 public:
  explicit NodeRecord(const ModuleProfile& profile);

  std::int32_t selected = 0;
  std::int32_t present = 0;
  RequestHeader header;

  // The block's bytes; an empty span for an id the module does not have.
  std::span<std::uint8_t> Block(std::uint16_t id);
  std::span<const std::uint8_t> Block(std::uint16_t id) const;

  // From block 0: the node's IPv4 address (first octet in the top byte) and name.
  std::uint32_t IpAddress() const;
  std::string NodeName() const;

  // Header and every block cleared; the flags keep their values.
  void Reset();

  // The archive of a record: header, then each block as held (as much of it
  // as the profile archives); no flags.
  void Serialize(platform::ArchiveWriter& ar) const;
  // Loads all or nothing: false (and the record unchanged) when the archive ends early.
  bool Serialize(platform::ArchiveReader& ar);
  // Loads the blocks only, keeping this record's own header.
  bool SerializeBlocks(platform::ArchiveReader& ar);
  void SerializeBlocks(platform::ArchiveWriter& ar) const;

  // Bytes of the archive (header plus the archived part of each block).
  std::size_t ArchiveBytes() const;
  const ModuleProfile& Profile() const { return *m_profile; }

 private:
  const ModuleProfile* m_profile;
  std::vector<std::size_t> m_offsets;  // per profile block
  std::vector<std::uint8_t> m_blocks;

  // The archived blocks read into a copy of the held bytes: blocks left out
  // of the archive cleared, unarchived tails kept. False when the archive ends early.
  bool ReadArchivedBlocks(platform::ArchiveReader& ar, std::vector<std::uint8_t>& out) const;
};

}  // namespace fw
