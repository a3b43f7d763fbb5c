// The document's transfer routines of both routes behind one Transfers:
// the manager route (controller series 1 and 2) runs here, the controller
// route (series 0) through the PlcTransfers half attached to it.
#pragma once

#include <cstdint>
#include <memory>

#include "brellix/core/services.h"
#include "brellix/core/transfer/manager_link.h"

namespace blx {

struct TransferProject;

class ManagerTransfers;

// The controller route's routines, as Transfers names them.
class PlcTransfers {
 public:
  virtual ~PlcTransfers() = default;
  BLX_PLC_TRANSFER_ROUTINES(BLX_DECLARE_TRANSFER_ROUTINE)
};

class RouteTransfers : public Transfers {
 public:
  RouteTransfers();
  ~RouteTransfers() override;

  // The document's services may name this object before the document
  // exists, so the halves are attached afterwards. link null: the
  // document's own CRavlink. Until attached, every routine fails.
  void AttachManagerRoute(const TransferProject& project, ManagerLink* link = nullptr);
  void AttachControllerRoute(PlcTransfers* plc) { m_plc = plc; }

  BLX_PLC_TRANSFER_ROUTINES(BLX_OVERRIDE_TRANSFER_ROUTINE)
  BLX_MANAGER_TRANSFER_ROUTINES(BLX_OVERRIDE_TRANSFER_ROUTINE)

 private:
  std::unique_ptr<ManagerLink> m_ownLink;
  std::unique_ptr<ManagerTransfers> m_manager;
  PlcTransfers* m_plc = nullptr;
};

}  // namespace blx
