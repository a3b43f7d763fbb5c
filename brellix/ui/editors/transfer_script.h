// The test script's commands for the transfer dialogs (transfer_script.cpp).
#pragma once

namespace blxui {

void RegisterTransferScript();

}  // namespace blxui
