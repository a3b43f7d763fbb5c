/*
 * Keeps one process-wide block of bytes behind its own mutex; a store replaces the whole content
 * and a load copies it out.
 */
#include "comm/serialize_buffer.h"

#include <cstring>
#include <mutex>
#include <vector>

namespace comm {
namespace {

struct SerializeBuffer {
  std::mutex mutex;
  std::vector<std::uint8_t> bytes;
};

SerializeBuffer& Buffer() {
  // Never deleted, so it still works while static objects are destroyed at exit.
  static SerializeBuffer* buffer = new SerializeBuffer();
  return *buffer;
}

}  // namespace

bool StoreSerializeData(const std::uint8_t* data, long length) {
  // Length 0 passes even with a null pointer and empties the buffer.
  if (length < 0 || length > static_cast<long>(kSerializeCapacity) || (length > 0 && !data)) {
    return false;
  }
  SerializeBuffer& b = Buffer();
  std::lock_guard lock(b.mutex);
  b.bytes.assign(data, data + length);
  return true;
}

int LoadSerializeData(std::uint8_t* buffer) {
  SerializeBuffer& b = Buffer();
  std::lock_guard lock(b.mutex);
  if (!buffer) return static_cast<int>(b.bytes.size());
  if (!b.bytes.empty()) std::memcpy(buffer, b.bytes.data(), b.bytes.size());
  return static_cast<int>(b.bytes.size());
}

}  // namespace comm
