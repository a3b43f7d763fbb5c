// The host's dialogs use the common IPv4 address field.
#pragma once

#include "common/ui/ip_address_ctrl.h"

namespace qrv::host {

using IPAddressCtrl = qrv::IPAddressCtrl;

}  // namespace qrv::host
