// The two library calls of the manager route and its reply wait, behind an
// interface so the exchange runs on a fake link in tests.
#pragma once

#include <cstdint>

class CRavlink;

namespace blx {

class ManagerLink {
 public:
  virtual ~ManagerLink() = default;
  virtual int SendCommMan(int conn, int driverId, std::uint32_t addrHostOrder, int port,
                          const std::uint8_t* frame, int length) = 0;
  virtual int RecvCommMan(int conn, int* status, std::uint8_t* buffer) = 0;  // buffer >= 1500 bytes
  virtual void SetReplyWait(int milliseconds) = 0;
};

// The document's CRavlink.
class RavlinkManagerLink : public ManagerLink {
 public:
  explicit RavlinkManagerLink(CRavlink& link) : m_link(link) {}
  int SendCommMan(int conn, int driverId, std::uint32_t addrHostOrder, int port, const std::uint8_t* frame,
                  int length) override;
  int RecvCommMan(int conn, int* status, std::uint8_t* buffer) override;
  void SetReplyWait(int milliseconds) override;

 private:
  CRavlink& m_link;
};

}  // namespace blx
