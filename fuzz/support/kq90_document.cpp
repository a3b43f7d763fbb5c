/*
 * Lets FakeDocument build a core whose two links are one network with nothing queued.
 */
#include "fuzz/support/kq90_document.h"

#include <memory>

#include "fuzz/support/kq90_network.h"
#include "modules/kq90/core/kq90_document_core.h"

namespace fuzz {

FakeDocument::Factory Kq90DocumentFactory() {
  return [](fw::DocumentServices services) {
    // Static, so it outlives the cores; size 0 returns before the null pointer is read.
    static Kq90Network quiet(nullptr, 0);
    return std::make_unique<kq90::CQRVDllDocCore>(services, quiet, quiet);
  };
}

}  // namespace fuzz
