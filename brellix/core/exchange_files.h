// ExchangeFiles: the exchange file BLXProj.ini shared with the controller
// programming tool and the port-mode keys of the tool's hardware file,
// written from and read into the project's records. Nothing is written
// while no import has named such a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "brellix/core/hardware_state.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/record_images.h"

namespace blx {

class ExchangeFiles {
 public:
  ExchangeFiles(ProjectRecords& records, RecordEdits& edits, RecordImages& images, HardwareState& hw)
      : m_records(records), m_edits(edits), m_images(images), m_hw(hw) {}
  // Tree labels of records read from the file, and the file errors.
  void Attach(RecordHooks hooks) { m_hooks = std::move(hooks); }

  // Names the two files as the exchange-folder import does.
  void SetExchangeFiles(const std::string& hardwarePath, const std::string& exchangePath);
  bool WriteDefaultProjectIni();
  // False when no file was named (nothing written).
  bool WriteProjectIni();
  bool ExportProjectIni();
  void WriteSlotSection(int mode, int rack, int slotIndex);
  void WriteUnassignedLists();
  void WritePortModes();
  void WriteChunkedIniValue(const std::string& section, const std::string& name, const std::uint8_t* bytes, int length);
  // The pieces the count names, each at 1000 x its number; bounded to the
  // image buffer (51200 bytes).
  std::vector<std::uint8_t> ReadChunkedIniValue(const std::string& section, const std::string& name);
  void DeleteChunkedIniValue(const std::string& section, const std::string& name);
  static void EncodeHex(const std::uint8_t* bytes, std::string& text, unsigned length);
  // Pairs of hex digits into dest (at most capacity bytes: the excess is
  // ignored); -1 for an odd length or a non-hex character, dest untouched.
  static int DecodeHex(const std::string& text, std::uint8_t* dest, std::size_t capacity);
  // Both read what they can and say whether every image the file holds
  // for them was readable.
  bool ReadProjectIni(int rack, int slotIndex);
  bool ReadUnassignedLists();

 private:
  void SetNodeText(TreeItem node, const std::string& text);
  void FileError(const std::string& path, const std::string& reason);

  ProjectRecords& m_records;
  RecordEdits& m_edits;
  RecordImages& m_images;
  HardwareState& m_hw;
  RecordHooks m_hooks;
};

}  // namespace blx
