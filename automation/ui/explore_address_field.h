// An address field as the explorer meets it: a panel of four octet boxes
// (wxTextCtrl) with a "." label between each two, as the programs' IPv4
// fields are made. Found by its parts, not its class: each module holds a
// copy of the class of its own.
#pragma once

#include <wx/textctrl.h>

#include <string>
#include <vector>

namespace qrv::explore {

// The four octet boxes of the address field the window is (or the field
// the box is an octet of), in order; empty when it is none.
std::vector<wxTextCtrl*> AddressOctets(wxWindow& window);

// The field the octet box belongs to, else nullptr.
wxWindow* AddressFieldOf(wxWindow& box);

// What the field shows, dotted ("" when every box is blank, as the field's
// own text is).
std::string AddressShown(wxWindow& field);

// A dotted address to type from the first octet, chosen by number: most
// within 0-255, now and then one with an octet the field refuses.
std::string AddressToType(int number);

}  // namespace qrv::explore
