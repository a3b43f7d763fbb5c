// The name, address, netmask and gateway edits of a Basic page's network
// group, each calling its change handler of the page. Every Basic page
// names the four ids and handlers alike (IDC_NAME, OnNameChanged, ...).
#pragma once

#include <wx/event.h>
#include <wx/window.h>

#include "common/ui/ip_address_ctrl.h"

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

// The address, netmask and gateway edits of a network group, with the field
// ranges the Basic pages share; row(label, control) adds one labelled row.
template <class Row>
void AddAddressRows(wxWindow* box, int ipId, int netmaskId, int gatewayId, Row row) {
  auto* ip = new qrv::IPAddressCtrl(box, ipId);
  ip->SetFieldRange(0, 1, 223);
  ip->SetFieldRange(3, 1, 254);
  row("IP Address", ip);
  row("Netmask", new qrv::IPAddressCtrl(box, netmaskId));
  auto* gateway = new qrv::IPAddressCtrl(box, gatewayId);
  gateway->SetFieldRange(0, 1, 223);
  gateway->SetFieldRange(3, 0, 254);
  row("Gateway", gateway);
}

}  // namespace fw::ui
