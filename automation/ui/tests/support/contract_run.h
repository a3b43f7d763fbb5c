// The input contract run on a test's dialog, and its report read back.
#pragma once

#include <wx/dialog.h>

#include <string>
#include <vector>

namespace qrv::contract {

// The dialog's contract run to its end (every instance driven, OK pressed);
// the report's lines. title names the window in the report's lines. With
// again, the dialog shown again is checked: each instance holds what the
// first pass left in it.
std::vector<std::string> RunContract(wxDialog& dialog, const std::string& title, const std::string& name,
                                     bool again = false);

bool Has(const std::vector<std::string>& lines, const std::string& part);
// The lines that end in FAIL.
std::vector<std::string> Failed(const std::vector<std::string>& lines);

}  // namespace qrv::contract
