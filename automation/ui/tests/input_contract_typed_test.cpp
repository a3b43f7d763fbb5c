// The input contract's typed cases on a small dialog with real keys: an
// address whose last octet is at the top of its range typed with a
// Backspace correction (the digit typed wrong must be one the octet takes,
// else the Backspace takes back a digit meant), and a number field that
// takes letters and refuses them only at OK with a box that puts the
// device's value back, as a settings page does: the refusal is that
// field's, and OK clicked again sends the rest. A check box ticked off last
// greys the field before it, and the number field is still found where it
// was.
#include <gtest/gtest.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/dialog.h>
#include <wx/generic/msgdlgg.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

#include <cstdio>
#include <string>
#include <vector>

#include "automation/ui/explore_x_input.h"
#include "common/ui/ip_address_ctrl.h"
#include "support/contract_run.h"
#include "support/wx_test_app.h"

namespace qrv::contract {
namespace {

struct TypedDialog {
  TypedDialog() {
    dialog = new wxDialog(nullptr, wxID_ANY, "Typed", wxPoint(300, 300), wxDefaultSize);
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    named = new wxCheckBox(dialog, wxID_ANY, "Named");
    named->SetValue(true);
    gateway = new IPAddressCtrl(dialog, wxID_ANY);
    gateway->SetText("127.0.0.254");
    name = new wxTextCtrl(dialog, wxID_ANY, "KQ30");
    keepAlive = new wxTextCtrl(dialog, wxID_ANY, "60");
    for (wxWindow* control : std::vector<wxWindow*>{named, gateway, name, keepAlive}) sizer->Add(control, 0, wxALL, 6);
    sizer->Add(new wxButton(dialog, wxID_OK, "OK"), 0, wxALL, 6);
    dialog->SetSizerAndFit(sizer);
    named->Bind(wxEVT_CHECKBOX, [this](wxCommandEvent&) { name->Enable(named->GetValue()); });
    // OK checks the number 5-60000: out of it, a box, the device's value
    // back in the field with the focus, and the dialog stays.
    dialog->Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
      long value = 0;
      if (keepAlive->GetValue().ToLong(&value) && value >= 5 && value <= 60000) {
        closedWith = {name->GetValue().utf8_string(), keepAlive->GetValue().utf8_string()};
        dialog->Hide();
        return;
      }
      wxGenericMessageDialog box(dialog, "Out of range", "Typed", wxOK);
      box.ShowModal();
      keepAlive->ChangeValue("60");
      keepAlive->SetFocus();
      keepAlive->SelectAll();
    }, wxID_OK);
    dialog->Show();
    test::Pump(300);
  }
  ~TypedDialog() {
    dialog->Destroy();
    test::Pump(50);
  }
  wxDialog* dialog;
  wxCheckBox* named;
  IPAddressCtrl* gateway;
  wxTextCtrl* name;
  wxTextCtrl* keepAlive;
  std::vector<std::string> closedWith;  // name and keep-alive as OK took them
};

TEST(InputContractTyped, ACorrectedOctetAndAValueRefusedAtOkAreJudgedAsTheUserSeesThem) {
  test::EnsureWxApp();
  ASSERT_TRUE(explore::RealInputAvailable());
  TypedDialog d;
  test::SaveScreenshot(d.dialog, "input_contract_typed");
  const std::vector<std::string> lines = RunContract(*d.dialog, "typed", "typed");
  for (const char* line :
       {"case ip-field typed|-/1 Backspace correction, Tab: expected \"127.0.0.254\" shown \"127.0.0.254\" ok",
        "case text-field typed|-/3 typed again, Tab: expected \"6Q\" shown \"6Q\" ok",
        "case check-box typed|-/0 Space again, Tab: expected \"0\" shown \"0\" ok",
        "case text-field typed|-/3 OK: expected \"6Q\" shown \"60\" box \"Out of range\" refused"})
    EXPECT_TRUE(Has(lines, line)) << line;
  EXPECT_FALSE(Has(lines, "OK refused"));
  for (const std::string& line : Failed(lines)) ADD_FAILURE() << line;
  // The second OK took the name typed (greyed since), and the device's keep-alive.
  EXPECT_EQ(d.closedWith, (std::vector<std::string>{"KQ3Q", "60"}));
  if (HasFailure())
    for (const std::string& line : lines) std::printf("report: %s\n", line.c_str());
}

}  // namespace
}  // namespace qrv::contract
