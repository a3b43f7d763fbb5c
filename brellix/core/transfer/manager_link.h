// The two library calls of the manager route, behind an interface so the
// exchange runs on a fake link in tests.
#pragma once

#include <cstdint>

#include "comm/io/reply_wait.h"

class CRavlink;

namespace blx {

class ManagerLink {
 public:
  virtual ~ManagerLink() = default;
  virtual int SendCommMan(int conn, int driverId, std::uint32_t addrHostOrder, int port,
                          const std::uint8_t* frame, int length) = 0;
  // Waits up to replyWait (its own: the library's own wait); buffer >= 1500 bytes.
  virtual int RecvCommMan(int conn, int* status, std::uint8_t* buffer, comm::io::ReplyWait replyWait) = 0;
};

// The document's CRavlink.
class RavlinkManagerLink : public ManagerLink {
 public:
  explicit RavlinkManagerLink(CRavlink& link) : m_link(link) {}
  int SendCommMan(int conn, int driverId, std::uint32_t addrHostOrder, int port, const std::uint8_t* frame,
                  int length) override;
  int RecvCommMan(int conn, int* status, std::uint8_t* buffer, comm::io::ReplyWait replyWait) override;

 private:
  CRavlink& m_link;
};

}  // namespace blx
