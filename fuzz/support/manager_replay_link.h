// A manager link that answers each receive with the next frame of a fuzz
// input: a 16-bit big-endian length, then the frame (cut to what is left
// and to 1500 bytes); past the input's end a receive gets nothing.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "brellix/core/transfer/manager_link.h"

namespace fuzz {

class ManagerReplayLink : public blx::ManagerLink {
 public:
  ManagerReplayLink(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}
  int SendCommMan(int, int, std::uint32_t, int, const std::uint8_t*, int length) override { return length; }
  int RecvCommMan(int, int* status, std::uint8_t* buffer, comm::io::ReplyWait) override {
    ++calls;
    if (m_at + 2 > m_size) {
      *status = 0;
      return 0;
    }
    std::size_t n = static_cast<std::size_t>(m_data[m_at] << 8 | m_data[m_at + 1]);
    m_at += 2;
    n = std::min({n, m_size - m_at, std::size_t{1500}});
    std::memcpy(buffer, m_data + m_at, n);
    last.assign(m_data + m_at, m_data + m_at + n);
    m_at += n;
    *status = 0x100;
    return static_cast<int>(n);
  }
  int calls = 0;
  std::vector<std::uint8_t> last;  // the frame the last receive gave

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_at = 0;
};

}  // namespace fuzz
