// A write the program could not do, told the way every failed write is
// (WriteFailureText): a box captioned with the program's name, or a line on
// stderr in a run without a user.
#pragma once

#include <string>

namespace qrv {

void ShowWriteFailureBox(const std::string& path, const std::string& reason);

}  // namespace qrv
