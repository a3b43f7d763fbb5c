/*
 * Hands both calls of the interface to the CRavlink held by reference and returns its results
 * unchanged. That object must therefore outlive this adapter, which keeps no other state.
 */
#include "brellix/core/transfer/manager_link.h"

#include "comm/ravlink.h"

namespace blx {

int RavlinkManagerLink::SendCommMan(int conn, int driverId, std::uint32_t addrHostOrder, int port,
                                    const std::uint8_t* frame, int length) {
  return m_link.SendCommMan(conn, driverId, addrHostOrder, port, frame, length);
}

int RavlinkManagerLink::RecvCommMan(int conn, int* status, std::uint8_t* buffer, comm::io::ReplyWait replyWait) {
  return m_link.RecvCommMan(conn, status, buffer, replyWait);
}

}  // namespace blx
