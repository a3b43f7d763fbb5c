/*
 * Ends the process when Zentlink cannot be bound, so a caller that gets a table back has a bound
 * one, and passes document state through the communication library's serialize buffer.
 */
#include "modules/framework/core/links/zentlink_device_link.h"

#include <cstdlib>
#include <string>

#include "comm/library_binding.h"
#include "comm/serialize_buffer.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

ZentlinkApi BindZentlinkOrExit(ModuleUi& ui, comm::ZentlinkBinding which) {
  std::string fatal;
  auto api = comm::BindZentlink(which, &fatal);
  if (!api) {
    ui.MessageBox(IDS_NONE, fatal);
    std::exit(comm::kBindingFailedExitCode);
  }
  return *api;
}

std::vector<std::uint8_t> RavlinkStateBuffer::Get() {
  std::vector<std::uint8_t> bytes(kStateBufferCapacity);
  const int n = comm::LoadSerializeData(bytes.data());
  // A count of zero or less gives an empty result, and a count above the capacity is cut to it.
  bytes.resize(n > 0 ? std::min<std::size_t>(n, kStateBufferCapacity) : 0);
  return bytes;
}

bool RavlinkStateBuffer::Set(const std::uint8_t* data, std::size_t length) {
  return comm::StoreSerializeData(data, static_cast<long>(length));
}

}  // namespace fw
