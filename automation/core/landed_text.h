// The landed-value oracle, without a window: a text a user typed into a
// field of a sheet or dialog, committed (the field still shows it) and then
// applied with no box, must be in the device's record as shown. Judged on
// texts only a text field takes (a letter no number has), compared with the
// device's blocks as their bytes: a text the device holds cut, or not at
// all, is a finding that names the field, what it showed and what landed.
#pragma once

#include <string>
#include <vector>

#include "automation/core/device_record.h"

namespace qrv::explore {

// Whether the text is one to look for: printable ASCII, with a letter that
// no decimal or hexadecimal number holds (so the field stores it as text).
bool JudgedAsText(const std::string& shown);

// Empty when the text (blanks around it aside) is in one of the blocks;
// else the finding, with the longest start of it that the blocks hold as
// what landed (a text cut at its end shows as that start).
std::string NotLanded(const std::string& where, const std::string& shown, const std::vector<Bytes>& blocks);

}  // namespace qrv::explore
