/*
 * Hangs a limit on an edit as its client object and enforces it from the edit's text event: the
 * changed text is measured, cut until it fits and written back with ChangeValue, which raises no
 * text event of its own and so cannot re-enter the handler. The client object also marks the edit
 * as limited, so a repeated LimitText updates it in place and binds no second handler.
 */
#include "common/ui/text_limit.h"

#include <wx/clntdata.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include <algorithm>

namespace qrv {
namespace {

class TextLimit : public wxClientData {
 public:
  TextLimit(std::size_t max, TextMeasure measure) : max(max), measure(measure) {}
  std::size_t max;
  TextMeasure measure;
};

TextLimit* LimitOf(wxWindow* edit) {
  return edit ? dynamic_cast<TextLimit*>(edit->GetClientObject()) : nullptr;
}

std::size_t Characters(const wxString& text) { return text.length(); }

}  // namespace

void LimitText(wxTextCtrl* edit, std::size_t max, TextMeasure measure) {
  if (TextLimit* limit = LimitOf(edit)) {
    limit->max = max;  // a new limit for the same edit
    limit->measure = measure;
    return;
  }
  edit->SetClientObject(new TextLimit(max, measure));
  edit->Bind(wxEVT_TEXT, [edit](wxCommandEvent& event) {
    event.Skip();
    KeepWithinLimit(edit);
  });
}

void LimitTextChars(wxTextCtrl* edit, std::size_t maxChars) { LimitText(edit, maxChars, &Characters); }

std::optional<std::size_t> TextLimitOf(wxWindow* edit, TextMeasure measure) {
  const TextLimit* limit = LimitOf(edit);
  // Measures are compared as function pointers, so a limit counted in another unit is not
  // reported.
  if (!limit || limit->measure != measure) return std::nullopt;
  return limit->max;
}

bool KeepWithinLimit(wxTextCtrl* edit) {
  const TextLimit* limit = LimitOf(edit);
  if (!limit) return false;
  wxString text = edit->GetValue();
  if (limit->measure(text) <= limit->max) return false;
  // What was just typed or pasted stands before the caret: its end goes.
  long caret = std::min<long>(edit->GetInsertionPoint(), static_cast<long>(text.length()));
  while (caret > 0 && limit->measure(text) > limit->max) text.erase(static_cast<std::size_t>(--caret), 1);
  while (!text.empty() && limit->measure(text) > limit->max) text.RemoveLast();
  // With a limit of 10, XYZUVW pasted after abc in abcdef gives 12 characters with the caret at 9;
  // W and V go, leaving abcXYZUdef and the caret at 7.
  edit->ChangeValue(text);
  edit->SetInsertionPoint(caret);
  wxBell();
  return true;
}

}  // namespace qrv
