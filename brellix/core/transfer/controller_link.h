// The calls the controller route makes on the link: the control-register
// requests to a Kesto controller, the waits around them and the plain Modbus
// requests of the presence query (the document opens and closes the link). The
// program passes its CRavlink through RavlinkControllerLink; tests pass a
// fake module.
#pragma once

#include <cstdint>

#include "comm/io/reply_wait.h"

class CRavlink;

namespace blx {

class ControllerLink {
 public:
  virtual ~ControllerLink() = default;
  virtual int RequestKestoCR(int linkType, int handle, int station, int unit, int function, int position,
                             int controlRegister, int wordCount, const std::uint8_t* data) = 0;
  // 1 when a reply waits, 0 after the wait.
  virtual int ReadSelect(int handle, int milliseconds) = 0;
  // Payload into buffer (512 bytes), *status the controller's status; the
  // payload's length, negative when no reply came within replyWait (its
  // own: the library's own wait).
  virtual int ResponseKestoCR(int linkType, int handle, int* status, std::uint8_t* buffer,
                              comm::io::ReplyWait replyWait) = 0;
  // A plain Modbus request and its reply (the presence query): the reply's
  // data bytes into buffer (256 bytes), *function its function code; the
  // reply waited for as ResponseKestoCR's.
  virtual int Request(int linkType, int handle, int station, int function, const std::uint8_t* data,
                      int length) = 0;
  virtual int Response(int linkType, int handle, int* length, int* function, std::uint8_t* buffer,
                       comm::io::ReplyWait replyWait) = 0;
};

class RavlinkControllerLink : public ControllerLink {
 public:
  explicit RavlinkControllerLink(CRavlink& link) : m_link(link) {}
  int RequestKestoCR(int linkType, int handle, int station, int unit, int function, int position,
                     int controlRegister, int wordCount, const std::uint8_t* data) override;
  int ReadSelect(int handle, int milliseconds) override;
  int ResponseKestoCR(int linkType, int handle, int* status, std::uint8_t* buffer,
                      comm::io::ReplyWait replyWait) override;
  int Request(int linkType, int handle, int station, int function, const std::uint8_t* data, int length) override;
  int Response(int linkType, int handle, int* length, int* function, std::uint8_t* buffer,
               comm::io::ReplyWait replyWait) override;

 private:
  CRavlink& m_link;
};

}  // namespace blx
