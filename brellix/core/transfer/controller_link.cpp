/*
 * Passes the controller route's calls on to the CRavlink it refers to. Arguments go through
 * unchanged and results come back as they are, with no retry, check or state added here. The
 * caller therefore has to open the handle first and pair each request with its response call. Only
 * a reference is held, so the CRavlink must outlive this object.
 */
#include "brellix/core/transfer/controller_link.h"

#include "comm/ravlink.h"

namespace blx {

int RavlinkControllerLink::RequestKestoCR(int linkType, int handle, int station, int unit, int function,
                                          int position, int controlRegister, int wordCount,
                                          const std::uint8_t* data) {
  return m_link.RequestKestoCR(linkType, handle, station, unit, function, position, controlRegister, wordCount,
                               data);
}

int RavlinkControllerLink::ReadSelect(int handle, int milliseconds) { return m_link.ReadSelect(handle, milliseconds); }

int RavlinkControllerLink::ResponseKestoCR(int linkType, int handle, int* status, std::uint8_t* buffer,
                                           comm::io::ReplyWait replyWait) {
  // A negative result is handed on as it is, so the caller must test it before using the buffer or
  // the status.
  return m_link.ResponseKestoCR(linkType, handle, status, buffer, replyWait);
}

int RavlinkControllerLink::Request(int linkType, int handle, int station, int function, const std::uint8_t* data,
                                   int length) {
  return m_link.Request(linkType, handle, station, function, data, length);
}

int RavlinkControllerLink::Response(int linkType, int handle, int* length, int* function, std::uint8_t* buffer,
                                    comm::io::ReplyWait replyWait) {
  return m_link.Response(linkType, handle, length, function, buffer, replyWait);
}

}  // namespace blx
