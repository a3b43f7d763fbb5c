// Whether a box refused a value a control held. The programs' refusals say
// what is wrong with an entry: "Please enter an integer between 1 and 64.",
// "Station range in [1-255]", "Address range in [0-FFFF]", "IP Address
// incorrect", "Mail address cannot be empty", "Enter 64 characters only",
// "Group ID:1 cannot be deleted because SequenceR uses it.", "This command
// number is already used." (Brellix's refusal of a goto to a command number
// no command of the group has).
// A box that tells how something went ("Configuration is succeessful",
// "File export successful", "Modify failed", "Communication error") refuses
// nothing: a value put back while it shows was dropped, not refused.
#pragma once

#include <string>

namespace qrv::explore {

// Whether one box's text has the form of a refusal.
bool IsRefusalText(const std::string& text);

// Whether the boxes' texts (several joined by " / ", as the contract notes
// them) refuse value: one of them is a refusal, and where it names ranges
// ("[1-247]", "[0-FFFF]", "[300001-365536] or [400001-465536]", "between 1
// and 64", "from 0 to 9999") the value is outside all of them (a number
// past them, a blank, digits with other characters), where it names a
// length ("no more than 31 characters", "Enter 64 characters only") the
// value is longer. A value with no digit (a blank aside) is another field's text, which
// a range does not refuse. A range over a sum of fields ("(Master Address
// + Quantity) range in [0-4095]") or a refusal naming no number may be
// about any value of its window. A tick's state is no number or text: only
// a refusal naming neither a range nor a length may refuse it.
bool BoxRefusesValue(const std::string& boxes, const std::string& value, bool tick = false);

}  // namespace qrv::explore
