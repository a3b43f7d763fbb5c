// Splits one fuzz input into the parts a target needs; past the end every
// read gives zeros or empty chunks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace fuzz {

class InputReader {
 public:
  InputReader(const std::uint8_t* data, std::size_t size) : m_data(data), m_size(size) {}

  bool Empty() const { return m_pos >= m_size; }
  std::uint8_t Byte() { return m_pos < m_size ? m_data[m_pos++] : 0; }
  std::uint16_t Word() { return static_cast<std::uint16_t>(Byte() | (Byte() << 8)); }
  // A chunk with a 16-bit length before it (cut at the end of the input).
  std::vector<std::uint8_t> Chunk() {
    std::size_t n = Word();
    if (n > m_size - m_pos) n = m_size - m_pos;
    std::vector<std::uint8_t> chunk(m_data + m_pos, m_data + m_pos + n);
    m_pos += n;
    return chunk;
  }
  // Everything not read yet.
  std::vector<std::uint8_t> Rest() {
    std::vector<std::uint8_t> rest(m_data + m_pos, m_data + m_size);
    m_pos = m_size;
    return rest;
  }

 private:
  const std::uint8_t* m_data;
  std::size_t m_size;
  std::size_t m_pos = 0;
};

}  // namespace fuzz
