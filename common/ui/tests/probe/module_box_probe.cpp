// A library built as the device modules are (common/ui linked in as a
// static library, its symbols kept inside), which shows a box as a module
// does and tells what the order of the modal loops is from its side.
#include <cstddef>
#include <string>

#include "common/ui/box_owner.h"
#include "common/ui/modal_loop_order.h"

extern "C" {

__attribute__((visibility("default"))) const void* ProbeModalLoopOrder() { return &qrv::ModalLoopOrder::Instance(); }

__attribute__((visibility("default"))) std::size_t ProbeLoopCount() {
  return qrv::ModalLoopOrder::Instance().Loops().size();
}

__attribute__((visibility("default"))) const void* ProbeInnermostLoop() {
  const auto& loops = qrv::ModalLoopOrder::Instance().Loops();
  return loops.empty() ? nullptr : loops.back();
}

// The module's box, as a module says that no device answered.
__attribute__((visibility("default"))) int ProbeShowBox(const char* text) {
  // Asked first from here, as a module asks before any box of its own.
  ProbeModalLoopOrder();
  return qrv::ShowMessageBox(text, "KQ-40", wxOK | wxICON_EXCLAMATION);
}

}  // extern "C"
