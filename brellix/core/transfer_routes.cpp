/*
 * Keeps a transfer holder callable at all times: each of its two pointers starts on a shared
 * object whose routines only return their listed failure value, and attaching a route replaces
 * that object.
 */
#include "brellix/core/transfer_routes.h"

namespace blx {

namespace {

// A route not attached: every routine fails as its callers expect, without
// a word to the user.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-parameter"
#define BLX_FAIL_TRANSFER_ROUTINE(result, name, names, failure) \
  result name BLX_ROUTINE_PARAMETERS(names) override { return failure; }
class NoPlcRoute final : public PlcRoutines {
 public:
  BLX_PLC_TRANSFER_ROUTINES(BLX_FAIL_TRANSFER_ROUTINE)
};
class NoManagerRoute final : public ManagerRoutines {
 public:
  BLX_MANAGER_TRANSFER_ROUTINES(BLX_FAIL_TRANSFER_ROUTINE)
};
#undef BLX_FAIL_TRANSFER_ROUTINE
#pragma GCC diagnostic pop

PlcRoutines& NoPlc() {
  static NoPlcRoute route;
  return route;
}
ManagerRoutines& NoManager() {
  static NoManagerRoute route;
  return route;
}

}  // namespace

TransferRoutes::TransferRoutes() : m_plc(&NoPlc()), m_manager(&NoManager()) {}

// Null brings the failing route back, so m_plc is never null and Plc() can dereference it
// unchecked. The route is borrowed, not owned.
void TransferRoutes::AttachPlc(PlcRoutines* plc) { m_plc = plc ? plc : &NoPlc(); }

void TransferRoutes::AttachManager(ManagerRoutines* manager) { m_manager = manager ? manager : &NoManager(); }

}  // namespace blx
