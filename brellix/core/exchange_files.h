// ExchangeFiles: the exchange file BLXProj.ini shared with the controller
// programming tool and the port-mode keys of the tool's hardware file,
// written from and read into the project's records. Nothing is written
// while no import has named such a file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/hardware_state.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/record_images.h"
#include "common/core/text/write_failure.h"
#include "platform/ini_file.h"

namespace blx {

class ExchangeFiles {
 public:
  ExchangeFiles(ProjectRecords& records, RecordEdits& edits, RecordImages& images, HardwareState& hw)
      : m_records(records), m_edits(edits), m_images(images), m_hw(hw) {}
  // Tree labels of records read from the file, and the file errors.
  void Attach(RecordHooks hooks) { m_hooks = std::move(hooks); }

  // The writes made while one is held form one pass: the first write that
  // fails ends the pass's writes (the rest would fail alike, or leave the
  // file further from either state), and the pass ends with one report of
  // it. Every writer below holds one; a caller that makes several calls (an
  // import) holds its own around them, so that it reports once. The INI
  // keys of a pass are gathered and each file is written once, when the
  // outermost pass is done: a file rewritten once per key kept others
  // waiting for its lock thousands of times.
  class WritePass {
   public:
    explicit WritePass(ExchangeFiles& files);
    ~WritePass();
    WritePass(const WritePass&) = delete;
    WritePass& operator=(const WritePass&) = delete;
    // No write of the pass has failed so far.
    bool Ok() const { return !m_files.m_writes.Any(); }
    // Ok, once the outermost pass has written what it gathered.
    bool Done() const;

   private:
    ExchangeFiles& m_files;
  };

  // Names the two files as the exchange-folder import does.
  void SetExchangeFiles(const std::string& hardwarePath, const std::string& exchangePath);
  // The writers return false when a write failed (reported) or, where said,
  // when there was nothing to write to.
  bool WriteDefaultProjectIni();
  // False also when no file was named (nothing written). The pending flag
  // is cleared only when nothing failed: a project whose file could not be
  // written still asks to write it.
  bool WriteProjectIni();
  bool ExportProjectIni();
  bool WriteSlotSection(int mode, int rack, int slotIndex);
  bool WriteUnassignedLists();
  bool WritePortModes();
  bool WriteChunkedIniValue(const std::string& section, const std::string& name, const std::uint8_t* bytes, int length);
  // The pieces the count names, each at 1000 x its number; bounded to the
  // image buffer (51200 bytes).
  std::vector<std::uint8_t> ReadChunkedIniValue(const std::string& section, const std::string& name);
  bool DeleteChunkedIniValue(const std::string& section, const std::string& name);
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
  // One key written or deleted in the pass; false (and nothing done) once a
  // write of the pass has failed.
  bool Put(const CIni& ini, const std::string& section, const std::string& key, const std::string& value);
  bool Remove(const CIni& ini, const std::string& section, const std::string& key);

  ProjectRecords& m_records;
  RecordEdits& m_edits;
  RecordImages& m_images;
  HardwareState& m_hw;
  RecordHooks m_hooks;
  qrv::WriteFailures m_writes;
  int m_passDepth = 0;
  std::unique_ptr<platform::IniWriteBatch> m_batch;  // while a pass is held
  // Writes what the pass gathered so far; a failure is the pass's.
  void CommitBatch();
};

}  // namespace blx
