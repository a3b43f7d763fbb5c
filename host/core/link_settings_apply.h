// Handing the link settings to Zentlink and CRavlink, where the device
// modules read them back when they open a link.
#pragma once

#include "host/core/link_settings.h"

struct ZentlinkApi;
class CRavlink;

namespace qrv::host {

enum class TalvexPortUpdate { Apply, Keep };

// Addresses go to both libraries in network byte order; the Modbus mode as
// the library numbers it (value + 1). The dialog's OK keeps the manager port
// the libraries already have.
void ApplyLinkSettings(const LinkSettings& settings, const ZentlinkApi& zentlink, CRavlink& ravlink,
                       TalvexPortUpdate port = TalvexPortUpdate::Apply);

}  // namespace qrv::host
