/*
 * Binds the full library or ends the process.
 */
#include "modules/gateway/core/halvo/halvo_modbus_link.h"

#include <cstdlib>
#include <string>

#include "comm/library_binding.h"
#include "modules/framework/core/string_table.h"

namespace gw {

HalvoApi BindHalvoOrExit(fw::ModuleUi& ui) {
  std::string fatal;
  auto api = comm::BindHalvo(comm::HalvoBinding::Full, &fatal);
  // std::exit does not return, so only a bound api reaches the dereference below.
  if (!api) {
    ui.MessageBox(fw::IDS_NONE, fatal);
    std::exit(comm::kBindingFailedExitCode);
  }
  return *api;
}

}  // namespace gw
