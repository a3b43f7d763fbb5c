// The two routes of a project's transfers. A caller takes the route of the
// controller series where it knows the series, once, and calls it directly:
// the controller route for series 0 (extension positions), the manager
// route for series 1 and 2 (racks and slots).
#pragma once

#include <cstdint>

#include "brellix/core/services.h"
#include "brellix/core/transfer_routines.h"

namespace blx {

// Link is a handle from OpenLink; position is the controller-route position
// (extension + 99). Downloads: negative on failure. Uploads: negative.
class PlcRoutines {
 public:
  virtual ~PlcRoutines() = default;
  BLX_PLC_TRANSFER_ROUTINES(BLX_DECLARE_TRANSFER_ROUTINE)
};

// Downloads: negative on failure. Uploads: false on failure.
class ManagerRoutines {
 public:
  virtual ~ManagerRoutines() = default;
  BLX_MANAGER_TRANSFER_ROUTINES(BLX_DECLARE_TRANSFER_ROUTINE)
};

// The routes are built on the project, so a document's services name this
// holder before they exist and each is attached afterwards. A route not
// attached (or attached as null) answers every routine with its failure.
class TransferRoutes {
 public:
  TransferRoutes();
  TransferRoutes(PlcRoutines& plc, ManagerRoutines& manager) : m_plc(&plc), m_manager(&manager) {}

  void AttachPlc(PlcRoutines* plc);
  void AttachManager(ManagerRoutines* manager);

  PlcRoutines& Plc() const { return *m_plc; }
  ManagerRoutines& Manager() const { return *m_manager; }

 private:
  PlcRoutines* m_plc;
  ManagerRoutines* m_manager;
};

}  // namespace blx
