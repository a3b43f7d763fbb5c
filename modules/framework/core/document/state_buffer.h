// The process-wide buffer through which a module's state crosses to the
// host's project (10240 bytes in the communication library).
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fw {

inline constexpr std::size_t kStateBufferCapacity = 10240;

class StateBuffer {
 public:
  virtual ~StateBuffer() = default;
  virtual std::vector<std::uint8_t> Get() = 0;
  // False when the bytes do not fit.
  virtual bool Set(const std::uint8_t* data, std::size_t length) = 0;
};

}  // namespace fw
