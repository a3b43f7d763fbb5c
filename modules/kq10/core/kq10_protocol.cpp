/*
 * Decides which reply status counts as a successful write: exactly two do.
 */
#include "modules/kq10/core/kq10_protocol.h"

namespace kq10 {

bool CKQ10Protocol::WriteAcknowledged(std::uint16_t status) const {
  return status == fw::kStatusWriteOk || status == fw::kStatusWriteOkFlagged;
}

}  // namespace kq10
