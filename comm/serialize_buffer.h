// The one serialize buffer of the process (at most 10240 bytes), kept in
// libRavlink.so and reached through CRavlink and Zentlink alike.
#pragma once

#include <cstddef>
#include <cstdint>

#if defined(__GNUC__)
#define RAVLINK_API __attribute__((visibility("default")))
#endif

namespace comm {

inline constexpr std::size_t kSerializeCapacity = 10240;

// Replaces the stored bytes; a negative length, a null pointer with a
// length, or more than 10240 bytes is refused (false) and keeps them.
RAVLINK_API bool StoreSerializeData(const std::uint8_t* data, long length);
// Copies the stored bytes into buffer (>= 10240 bytes) and returns their count.
RAVLINK_API int LoadSerializeData(std::uint8_t* buffer);

}  // namespace comm
