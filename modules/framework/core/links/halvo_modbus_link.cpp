/*
 * Asks for the full Halvo binding and returns a copy of the bound functions; on failure it shows
 * the binder's message and ends the process.
 */
#include "modules/framework/core/links/halvo_modbus_link.h"

#include <cstdlib>
#include <string>

#include "comm/library_binding.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

HalvoApi BindHalvoOrExit(ModuleUi& ui) {
  std::string fatal;
  auto api = comm::BindHalvo(comm::HalvoBinding::Full, &fatal);
  if (!api) {
    ui.MessageBox(IDS_NONE, fatal);
    std::exit(comm::kBindingFailedExitCode);
  }
  return *api;
}

}  // namespace fw
