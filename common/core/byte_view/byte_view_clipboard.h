// The clipboard as the byte view sees it: the raw bytes under the format
// "BinaryData" and a text form beside them. The screen's clipboard is one
// implementation; tests and headless callers use the in-memory one.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace qrv {

inline constexpr const char* kBinaryClipFormat = "BinaryData";

class ByteClipboard {
 public:
  virtual ~ByteClipboard() = default;
  // Offers both forms together; false when the clipboard cannot be taken.
  virtual bool Put(const std::vector<std::uint8_t>& bytes, const std::string& text) = 0;
  virtual std::optional<std::vector<std::uint8_t>> GetBytes() = 0;
  virtual std::optional<std::string> GetText() = 0;
};

class MemoryByteClipboard : public ByteClipboard {
 public:
  bool Put(const std::vector<std::uint8_t>& bytes, const std::string& text) override {
    m_bytes = bytes;
    m_text = text;
    return true;
  }
  std::optional<std::vector<std::uint8_t>> GetBytes() override { return m_bytes; }
  std::optional<std::string> GetText() override { return m_text; }
  // Only a text, as another program would leave it.
  void PutTextOnly(const std::string& text) {
    m_bytes.reset();
    m_text = text;
  }

 private:
  std::optional<std::vector<std::uint8_t>> m_bytes;
  std::optional<std::string> m_text;
};

}  // namespace qrv
