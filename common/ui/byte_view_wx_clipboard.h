// The screen's clipboard for the byte view: "BinaryData" and text together.
#pragma once

#include "common/core/byte_view/byte_view_clipboard.h"

namespace qrv {

class WxByteClipboard : public ByteClipboard {
 public:
  bool Put(const std::vector<std::uint8_t>& bytes, const std::string& text) override;
  std::optional<std::vector<std::uint8_t>> GetBytes() override;
  std::optional<std::string> GetText() override;
};

}  // namespace qrv
