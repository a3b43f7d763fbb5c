// ClipboardStreams: copy and paste of records through the clipboard. A copy
// puts a u16 count and the record images of each element on the clipboard
// under the type's registered format; a paste only appends, adds nothing when
// its stream breaks off anywhere, and keeps what came before a stop at a limit.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "brellix/core/blx_archive.h"
#include "brellix/core/paste_types.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"

namespace blx {

class Clipboard;

// The registered clipboard format name of a paste type; empty for none.
std::string ClipboardFormatName(int pasteType);
// The paste type of a format name; 0 for none.
int PasteTypeOfFormat(const std::string& format);

class ClipboardStreams {
 public:
  ClipboardStreams(ProjectRecords& records, RecordEdits& edits, const ProjectNodes& nodes)
      : m_records(records), m_edits(edits), m_nodes(nodes) {}
  void Attach(RecordHooks hooks, Clipboard* clipboard) {
    m_hooks = std::move(hooks);
    m_clipboard = clipboard;
  }

  void PasteGroupList(BlxArchive& ar, int gl);
  void PasteGroup(BlxArchive& ar, int gl, int g);
  void PasteCommand(BlxArchive& ar, int gl, int g, int c);
  void PastePacket(BlxArchive& ar, int gl, int g, int kind, int p);
  void PasteModbusAdvance(BlxArchive& ar, int set);
  void PasteModbusAdvanceRows(BlxArchive& ar, int set, int table, int row);
  void PasteBACnetObjects(BlxArchive& ar, int map, int row);
  // The stream a view's Copy puts on the clipboard: the count, then each row
  // through the storing side of the type's function. first/second address
  // the owner (group list, group, set, map) as in PasteItems.
  std::vector<std::uint8_t> CopyItems(int pasteType, int first, int second, const std::vector<int>& rows);
  bool CopyToClipboard(int pasteType, int first, int second, const std::vector<int>& rows);
  // False when the clipboard held no data of the format; false with
  // readError set when the stream broke off (then nothing is added).
  bool PasteItems(const std::string& format, int first, int second, int pasteType, bool* readError = nullptr);
  bool PasteBytes(const std::vector<std::uint8_t>& bytes, int first, int second, int pasteType);

 private:
  // Reads up to n groups into group list gl (the group paste's per-element
  // rules); false when the paste has to stop.
  bool PasteGroupElements(BlxArchive& ar, int gl, std::uint16_t n,
                          const std::function<void(std::unique_ptr<Group>)>& append);
  void Message(int id, const std::string& arg = {});
  void FileError(const std::string& path, const std::string& reason);
  void SetModifiedFlag();
  TreeSink& Tree();

  ProjectRecords& m_records;
  RecordEdits& m_edits;
  const ProjectNodes& m_nodes;
  RecordHooks m_hooks;
  Clipboard* m_clipboard = nullptr;
};

}  // namespace blx
