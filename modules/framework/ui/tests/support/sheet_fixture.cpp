/*
 * Drives a settings sheet the way a user would, for tests that run against a scripted device.
 * OpenDevice prepares the document and leaves an empty request log, so Writes later returns only
 * what the test itself caused. The control helpers look windows up by id and send the events a
 * real action would.
 */
#include "support/sheet_fixture.h"

#include <gtest/gtest.h>
#include <wx/choice.h>
#include <wx/textctrl.h>

#include "comm/wire/request_header.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "support/wx_test_app.h"

namespace fwuitest {

bool OpenDevice(fwtest::Harness& h, const fwtest::FakeDevice& device) {
  h.link.devices = {device};
  h.doc->SearchModules();
  if (!h.doc->OpenNode(0)) return false;
  h.link.sentRequests.clear();
  return true;
}

void Choose(wxWindow& sheet, int id, int index) {
  auto* choice = dynamic_cast<wxChoice*>(sheet.FindWindow(id));
  ASSERT_NE(choice, nullptr) << id;
  // SetSelection on a wxChoice sends no event, hence the Notify after it.
  choice->SetSelection(index);
  Notify(choice, wxEVT_CHOICE, index);
}

void Type(wxWindow& sheet, int id, const char* text) {
  auto* edit = dynamic_cast<wxTextCtrl*>(sheet.FindWindow(id));
  ASSERT_NE(edit, nullptr) << id;
  // Unlike ChangeValue, SetValue sends the text event itself, so no Notify follows.
  edit->SetValue(text);
}

bool Shown(wxWindow& sheet, int id) {
  wxWindow* w = sheet.FindWindow(id);
  return w && w->IsShown();
}

bool Enabled(wxWindow& sheet, int id) {
  wxWindow* w = sheet.FindWindow(id);
  // IsThisEnabled ignores a disabled parent.
  return w && w->IsThisEnabled();
}

void Notify(wxWindow* control, wxEventType type, int value) {
  wxCommandEvent event(type, control->GetId());
  event.SetInt(value);
  event.SetEventObject(control);
  control->ProcessWindowEvent(event);
}

void ClickCell(wxGrid* grid, int row, int col) {
  wxGridEvent click(grid->GetId(), wxEVT_GRID_CELL_LEFT_CLICK, grid, row, col);
  grid->ProcessWindowEvent(click);
  qrv::test::Pump(30);
}

std::vector<Bytes> Writes(const fwtest::FakeLink& link) {
  std::vector<Bytes> writes;
  for (const Bytes& r : link.sentRequests)
    if (fw::RequestHeader::FromBytes(r.data()).CommandOrStatus() == fw::kCmdWrite) writes.push_back(r);
  return writes;
}

}  // namespace fwuitest
