#include "host/core/project_file.h"

#include "comm/ravlink.h"
#include "platform/archive.h"

namespace qrv::host {

std::uint16_t ProjectChecksum(const std::uint8_t* data, std::size_t size) {
  // The checksum is the communication library's CRC, so a file stays
  // readable by every program that links it.
  CRavlink link;
  return link.GetCRC16(data, static_cast<int>(size));
}

std::vector<std::uint8_t> EncodeProject(const std::vector<ProjectItem>& items) {
  platform::ArchiveWriter out;
  out.WriteString(kProjectMarker);
  out.WriteString(kProjectVersion);
  out.WriteI32(static_cast<std::int32_t>(items.size()));
  for (const ProjectItem& item : items) {
    out.WriteString(item.code);
    out.WriteString(item.title);
    out.WriteI32(static_cast<std::int32_t>(item.state.size()));
    out.WriteBytes(item.state.data(), item.state.size());
  }
  std::vector<std::uint8_t> bytes = out.Bytes();
  const std::uint16_t crc = ProjectChecksum(bytes.data(), bytes.size());
  bytes.push_back(static_cast<std::uint8_t>(crc & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(crc >> 8));
  return bytes;
}

ProjectDecodeResult DecodeProject(const std::uint8_t* data, std::size_t size) {
  ProjectDecodeResult result;
  if (data == nullptr || size < 2) {
    result.error = ProjectDecodeError::TooShort;
    return result;
  }
  const std::size_t body = size - 2;
  const std::uint16_t stored = static_cast<std::uint16_t>(data[body] | (data[body + 1] << 8));
  if (ProjectChecksum(data, body) != stored) {
    result.error = ProjectDecodeError::BadChecksum;
    return result;
  }

  platform::ArchiveReader in(data, body);
  in.ReadString();  // program marker and version are not tested
  in.ReadString();
  const std::int32_t count = in.ReadI32();
  // Every item takes at least 2 string prefixes and a 4-byte count, so a
  // count beyond that is refused before anything is reserved for it.
  if (in.Failed() || count < 0 || static_cast<std::size_t>(count) > in.Remaining() / 6) {
    result.error = ProjectDecodeError::BadStructure;
    return result;
  }
  std::vector<ProjectItem> items;
  items.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) {
    ProjectItem item;
    item.code = in.ReadString();
    item.title = in.ReadString();
    const std::int32_t n = in.ReadI32();
    if (in.Failed() || n < 0 || static_cast<std::size_t>(n) > kMaxModuleStateSize ||
        static_cast<std::size_t>(n) > in.Remaining()) {
      result.error = ProjectDecodeError::BadStructure;
      return result;
    }
    item.state.resize(static_cast<std::size_t>(n));
    in.ReadBytes(item.state.data(), item.state.size());
    items.push_back(std::move(item));
  }
  // Bytes left between the last item and the checksum mean the count lies.
  if (in.Failed() || !in.AtEnd()) {
    result.error = ProjectDecodeError::BadStructure;
    return result;
  }
  result.items = std::move(items);
  return result;
}

}  // namespace qrv::host
