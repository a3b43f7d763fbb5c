/*
 * Draws request ids from a Mersenne Twister, redrawing while a value is zero or repeats the last.
 */
#include "modules/framework/core/protocol/transaction_ids.h"

namespace fw {

TransactionIds::TransactionIds() : m_engine(std::random_device{}()) {}

std::uint32_t TransactionIds::Next() {
  std::uint32_t id;
  do {
    id = static_cast<std::uint32_t>(m_engine());
  } while (id == m_last || id == 0);
  m_last = id;
  return id;
}

}  // namespace fw
