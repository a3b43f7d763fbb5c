// The byte view's state and editing: the bytes (a copy the view owns), the
// first visible row, the caret and the selection; copy, cut, paste, delete
// and select all; scrolling and the mouse's selection.
#pragma once

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "common/core/byte_view/byte_view_clipboard.h"
#include "common/core/byte_view/byte_view_layout.h"

namespace qrv {

enum class ByteScroll { LineUp, LineDown, PageUp, PageDown, Thumb };

class ByteViewModel {
 public:
  void SetData(std::span<const std::uint8_t> bytes);
  // Copies min(size, length) bytes; returns the length.
  std::size_t GetData(std::uint8_t* buffer, std::size_t size) const;
  const std::vector<std::uint8_t>& Data() const { return m_data; }
  bool HasData() const { return !m_data.empty(); }

  void SetBytesPerRow(int n);
  void SetOptions(bool showAddress, bool showHex, bool showChars, bool address8);
  const ByteViewOptions& Options() const { return m_options; }

  // Rows the client area holds; the view tells it after each resize.
  void SetClientRows(int rows);
  int VisibleRows() const;
  ByteScrollInfo Scrollbar() const;

  std::pair<int, int> GetSel() const { return {m_selStart, m_selEnd}; }
  void SetSel(int start, int end);
  bool HasSelection() const;
  // The selection from its smaller to its larger index, cut to the data.
  std::pair<int, int> OrderedSelection() const;

  int Top() const { return m_top; }
  int Caret() const { return m_caret; }
  ByteColumn CaretColumn() const { return m_caretColumn; }
  void SetCaret(int index, ByteColumn column);

  // Editing; each returns true when it changed the data or the clipboard.
  bool Copy(ByteClipboard& clipboard) const;
  bool Cut(ByteClipboard& clipboard);
  bool Delete();
  bool Paste(ByteClipboard& clipboard);
  void SelectAll();
  // What Copy offers as text: characters in the character column, else hex.
  std::string SelectionText() const;

  // Scrolling moves the caret by as many bytes as the top moved, unless the
  // caret itself caused the scroll.
  void Scroll(ByteScroll action, int thumbRow = 0);
  void SetKeepCaret(bool keep) { m_keepCaret = keep; }

  // Mouse: a press at a byte (or beside the bytes: nothing), a drag to one.
  void MouseDown(const std::optional<ByteHit>& hit, bool shift, bool dragStarts);
  void MouseDrag(const std::optional<ByteHit>& hit);
  void MouseUp() { m_dragging = false; }
  bool Dragging() const { return m_dragging; }

 private:
  int Length() const { return static_cast<int>(m_data.size()); }
  void Insert(int at, const std::vector<std::uint8_t>& bytes);
  static int SelectionEnd(const ByteHit& hit);

  std::vector<std::uint8_t> m_data;
  ByteViewOptions m_options;
  int m_clientRows = 0;
  int m_top = 0;
  int m_caret = 0;
  ByteColumn m_caretColumn = ByteColumn::HexHigh;
  int m_selStart = -1;
  int m_selEnd = -1;
  bool m_keepCaret = false;
  bool m_dragging = false;
};

}  // namespace qrv
