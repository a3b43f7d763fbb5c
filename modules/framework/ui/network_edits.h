// The name, address, netmask and gateway edits of a Basic page's network
// group, each calling its change handler of the page. Every Basic page
// names the four ids and handlers alike (IDC_NAME, OnNameChanged, ...).
#pragma once

#include <wx/event.h>
#include <wx/window.h>

namespace fw::ui {

// before() runs ahead of each handler: a panel whose page reads the
// controls' values first passes that step.
template <class Fields, class Before>
void BindNetworkEdits(wxWindow& window, Fields& fields, Before before) {
  auto onText = [&window, &fields, before](int id, void (Fields::*handler)()) {
    window.Bind(wxEVT_TEXT, [&fields, handler, before](wxCommandEvent&) {
      before();
      (fields.*handler)();
    }, id);
  };
  onText(Fields::IDC_NAME, &Fields::OnNameChanged);
  onText(Fields::IDC_IP, &Fields::OnIpChanged);
  onText(Fields::IDC_NETMASK, &Fields::OnNetmaskChanged);
  onText(Fields::IDC_GATEWAY, &Fields::OnGatewayChanged);
}

template <class Fields>
void BindNetworkEdits(wxWindow& window, Fields& fields) {
  BindNetworkEdits(window, fields, [] {});
}

}  // namespace fw::ui
