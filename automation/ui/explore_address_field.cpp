/*
 * Recognises an address field by its direct children alone; finding the field from an octet box
 * and reading its text both rest on that one test.
 */
#include "automation/ui/explore_address_field.h"

#include <wx/stattext.h>

namespace qrv::explore {

std::vector<wxTextCtrl*> AddressOctets(wxWindow& window) {
  std::vector<wxTextCtrl*> octets;
  int dots = 0;
  // The window's child order becomes the octet order, and a single child of another kind rules the
  // window out.
  for (wxWindow* child : window.GetChildren()) {
    if (auto* box = dynamic_cast<wxTextCtrl*>(child)) octets.push_back(box);
    else if (auto* label = dynamic_cast<wxStaticText*>(child); label && label->GetLabel() == ".") ++dots;
    else return {};
  }
  if (octets.size() != 4 || dots != 3) return {};
  return octets;
}

wxWindow* AddressFieldOf(wxWindow& box) {
  wxWindow* parent = box.GetParent();
  return parent && !parent->IsTopLevel() && !AddressOctets(*parent).empty() ? parent : nullptr;
}

std::string AddressShown(wxWindow& field) {
  std::string dotted;
  bool blank = true;
  // Empty when the window is no address field: the loop is then skipped and blank stays true,
  // giving "".
  const std::vector<wxTextCtrl*> octets = AddressOctets(field);
  for (std::size_t i = 0; i < octets.size(); ++i) {
    const std::string text = octets[i]->GetValue().utf8_string();
    blank = blank && text.empty();
    dotted += (i ? "." : "") + text;
  }
  // A partly filled field keeps its dots: 10, two blanks and 1 give "10...1".
  return blank ? "" : dotted;
}

std::string AddressToType(int number) {
  // Private, public, the ends of the range, a netmask's; one in eight has
  // an octet above 255.
  static const char* const kAddresses[] = {"192.168.1.20", "10.0.0.1",  "172.16.254.3", "255.255.255.0",
                                           "0.0.0.0",      "8.8.4.4",   "192.168.100.200", "1.2.3.4",
                                           "127.0.0.1",    "10.1.22.133", "169.254.0.9", "256.1.1.1"};
  constexpr int kCount = sizeof(kAddresses) / sizeof(kAddresses[0]);
  const int at = (number < 0 ? -number : number) % kCount;
  return kAddresses[at];
}

}  // namespace qrv::explore
