// Framework and module code names the module configuration protocol's wire
// pieces (comm/wire) and the common grid layer as fw:: names, as it did
// before they moved out to be shared with the host and Brellix.
#pragma once

namespace comm::wire {}
namespace qrv::grid {}

namespace fw {
using namespace comm::wire;
using namespace qrv::grid;
}  // namespace fw

namespace fw::ui {
using namespace qrv::grid;
}  // namespace fw::ui
