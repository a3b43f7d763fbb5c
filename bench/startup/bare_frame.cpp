// The reference for the start-up benchmark: a plain wx frame that ends at
// its first idle event.
#include <wx/wx.h>

class BareApp : public wxApp {
 public:
  bool OnInit() override {
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Bare", wxDefaultPosition, wxSize(1000, 700));
    frame->Show();
    Bind(wxEVT_IDLE, [frame](wxIdleEvent&) { frame->Close(true); });
    return true;
  }
};

wxIMPLEMENT_APP(BareApp);
