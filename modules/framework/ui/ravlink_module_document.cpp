/*
 * Gives each MakeLink call a new RavlinkDeviceLink, owned by whoever receives the pointer.
 */
#include "modules/framework/ui/ravlink_module_document.h"

#include "modules/framework/core/links/ravlink_device_link.h"

namespace fw::ui {

std::unique_ptr<fw::DeviceLink> RavlinkModuleDocument::MakeLink() {
  return std::make_unique<fw::RavlinkDeviceLink>();
}

}  // namespace fw::ui
