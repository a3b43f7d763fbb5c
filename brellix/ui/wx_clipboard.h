// The project document's clipboard on the real clipboard: each record stream
// travels as custom data under its registered format name, so two running
// programs exchange records.
#pragma once

#include "brellix/core/services.h"

namespace blxui {

class WxClipboard : public blx::Clipboard {
 public:
  bool SetData(const std::string& format, const std::vector<std::uint8_t>& bytes) override;
  std::optional<std::vector<std::uint8_t>> GetData(const std::string& format) override;
};

}  // namespace blxui
