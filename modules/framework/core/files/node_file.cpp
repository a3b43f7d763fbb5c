// The node file of one device: its type and firmware words as held, then
// the archive of its record (header and every block).
#include <cstring>

#include "common/core/text/write_failure.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/document/string_table.h"
#include "platform/archive.h"
#include "platform/file_util.h"

namespace fw {

namespace {
constexpr const char* kBadFormat = "Unexpected file format.";
}

bool ModuleDocumentCore::ExportNodeConfig() {
  const NodeFileFormat& fileFormat = m_profile.nodeFile;
  if (fileFormat.extension.empty() || !m_nodes.Current()) return false;
  auto path = m_s.ui.AskSavePath(fileFormat.filter, fileFormat.extension);
  return path && ExportNodeConfigTo(*path);
}

bool ModuleDocumentCore::ImportNodeConfig() {
  const NodeFileFormat& fileFormat = m_profile.nodeFile;
  if (fileFormat.extension.empty() || !m_nodes.Current()) return false;
  auto path = m_s.ui.AskOpenPath(fileFormat.filter, fileFormat.extension);
  return path && ImportNodeConfigFrom(*path);
}

bool ModuleDocumentCore::ExportNodeConfigTo(const std::string& path) {
  const NodeRecord* node = m_nodes.Current();
  if (!node) return false;
  platform::ArchiveWriter ar;
  ar.WriteBytes(node->header.data() + RequestHeader::kTypeOffset, 2);
  ar.WriteBytes(node->header.data() + RequestHeader::kFirmwareOffset, 2);
  node->Serialize(ar);
  // The blocks carry the device's mail login among its settings: the file
  // is readable by its owner only.
  qrv::WriteFailures writes;
  if (!writes.Run(path, [&] { return platform::WriteFileAtomic(path, ar.Bytes(), nullptr, 0600); })) {
    ShowWriteFailure(m_s.ui, path, writes.Reason());
    return false;
  }
  return true;
}

bool ModuleDocumentCore::ImportNodeConfigFrom(const std::string& path) {
  NodeRecord* node = m_nodes.Current();
  if (!node) return false;
  std::string error;
  // Type and firmware words, then the node's blocks: nothing longer is one.
  auto bytes = platform::ReadFileBytes(path, &error, 4 + node->ArchiveBytes());
  if (!bytes) {
    m_s.ui.ShowFileError(path, error);
    return false;
  }
  platform::ArchiveReader ar(*bytes);
  std::uint8_t type[2], firmware[2];
  if (!ar.ReadBytes(type, 2) || !ar.ReadBytes(firmware, 2)) {
    m_s.ui.ShowFileError(path, kBadFormat);
    return false;
  }
  if (std::memcmp(type, node->header.data() + RequestHeader::kTypeOffset, 2) != 0) {
    m_s.ui.MessageBox(m_profile.nodeFile.typeMismatchId,
                      m_profile.typeMismatchText.empty()
                          ? TypeMismatchText(m_profile.name)
                          : m_profile.typeMismatchText);
    return false;
  }
  if (std::memcmp(firmware, node->header.data() + RequestHeader::kFirmwareOffset, 2) != 0) {
    m_s.ui.MessageBox(m_profile.nodeFile.firmwareMismatchId,
                      MessageFor(m_profile, IDS_FIRMWARE_MISMATCH).text);
    return false;
  }
  if (ar.Remaining() != node->ArchiveBytes()) {
    m_s.ui.ShowFileError(path, kBadFormat);
    return false;
  }
  // The node keeps its own header (MAC, login state): later writes must
  // still reach the device on the network, not the one the file came from.
  RequestHeader fileHeader;
  fileHeader.Serialize(ar);
  return node->SerializeBlocks(ar);
}

}  // namespace fw
