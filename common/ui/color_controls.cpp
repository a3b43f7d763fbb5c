/*
 * Switches an edit between editable white and its read-only colour, repainting before editability
 * changes.
 */
#include "common/ui/color_controls.h"

namespace qrv {

void CColorEdit::SetReadOnly(bool readOnly) {
  if (!readOnly) m_background = *wxWHITE;
  Apply();
  SetEditable(!readOnly);
}

}  // namespace qrv
