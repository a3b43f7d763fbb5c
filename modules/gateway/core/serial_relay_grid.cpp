/*
 * Narrows when the relay table starts an edit and what the keys do in it, while the base class
 * supplies the cell checks.
 */
#include "modules/gateway/core/serial_relay_grid.h"

namespace gw {

MyCug3::MyCug3() { KeepBackground(); }

void MyCug3::SetEditable(bool editable) {
  MyCug3_1::SetEditable(editable);
  // Runs after the base call, so any cell background set there is reset before the redraw.
  KeepBackground();
  Redraw();
}

void MyCug3::KeepBackground() {
  for (int r = 0; r < kRows; ++r) {
    for (int c = 0; c < kColumns; ++c) Cell(c, r).backColour.reset();
  }
}

void MyCug3::OnLClicked(int column, int row, bool down) {
  if (IsEditable() && down) StartEdit(column, row);
}

void MyCug3::OnKeyDown(int& key) {
  if (!IsEditable()) {
    key = 0;
    return;
  }
  if (key == fw::kKeyTab) {
    // Tab goes to the first column of the next row; the modulo takes it from the last row back to
    // row 0.
    GotoCell(0, (CurrentRow() + 1) % kRows);
    key = 0;
  } else if (key == fw::kKeyDelete) {
    // Only the station is cleared: a row without one is skipped on store.
    if (CurrentColumn() == kColStation) SetText(kColStation, CurrentRow(), "");
    Redraw();
    key = 0;
  }
}

void MyCug3::OnCharDown(int& character) {
  if (IsEditable() && StartEdit(CurrentColumn(), CurrentRow(), character)) {
    NotifyWith(kMessage, CurrentColumn(), CurrentRow());
  }
}

bool MyCug3::OnEditFinish(int column, int row, const std::string& text, bool cancelled) {
  // A cancelled edit skips the cell check, so a half-typed text cannot hold it back.
  if (cancelled) return true;
  if (!PassesCellCheck(column, row, text)) return false;
  if (!text.empty()) Notify(column, row);
  return true;
}

}  // namespace gw
