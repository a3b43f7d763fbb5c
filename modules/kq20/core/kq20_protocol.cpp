/*
 * Lets exactly two reply statuses pass as a successful card write.
 */
#include "modules/kq20/core/kq20_protocol.h"

namespace kq20 {

bool CKQ20Protocol::WriteAcknowledged(std::uint16_t status) const {
  return status == fw::kStatusWriteOk || status == fw::kStatusWriteOkFlagged;
}

}  // namespace kq20
