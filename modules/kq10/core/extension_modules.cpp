/*
 * Matches the slots' type codes with EDS groups and formats the results for display. MatchModules
 * appends to each group the index of its first parameter, and the accessors read name, count and
 * index back out of that text. It relies on contents that passed ReadEdsText.
 */
#include "modules/kq10/core/extension_modules.h"

#include <cstdio>

#include "common/core/text/parse_hex.h"
#include "modules/kq10/core/extension_mapping.h"
#include "platform/text_util.h"

namespace kq10 {

std::string ExtensionModules::ModelName(int module) const {
  if (module < 0 || module >= Count()) return {};
  return EdsField(matchedGroups[module], 0);
}

int ExtensionModules::RegisterCount(int module) const {
  if (module < 0 || module >= Count()) return 0;
  const long long n = EdsFieldNumber(EdsField(matchedGroups[module], 1));
  return static_cast<int>(std::min<long long>(n, kMaxModuleRegisters));
}

int ExtensionModules::FirstParam(int module) const {
  if (module < 0 || module >= Count()) return 0;
  const std::string& group = matchedGroups[module];
  // The appended index is the last field: "M,2,4,7" stored with first 0 is "M,2,4,7,0".
  return static_cast<int>(EdsFieldNumber(EdsField(group, EdsFieldCount(group) - 1)));
}

ExtensionModules MatchModules(const EdsContents& eds,
                              const std::array<std::uint16_t, kExtensionSlots>& slots) {
  ExtensionModules m;
  for (std::uint16_t code : slots) {
    if (code == 0) break;
    const std::string model = ModuleTypeName(code);
    for (const std::string& group : eds.groupValues) {
      // The limit counts matched groups, not slots, as one code can match several groups.
      if (m.Count() == kMaxModules) break;
      if (EdsField(group, 0) != model) continue;
      const int first = static_cast<int>(m.moduleParams.size());
      const long long n = EdsFieldNumber(EdsField(group, 1));
      // Taken before the push, so it is this group's own index.
      const int g = m.Count();
      m.matchedGroups.push_back(group + "," + std::to_string(first));
      for (long long k = 0; k < n; ++k) {
        // Member numbers were checked against the values read.
        const auto member = static_cast<std::size_t>(EdsFieldNumber(EdsField(group, static_cast<int>(k + 2))));
        char extra[24];
        // For g = 1 and k = 3 this appends ",#03,3035".
        std::snprintf(extra, sizeof extra, ",#%02d,%04X", static_cast<int>(k),
                      static_cast<unsigned>(ModuleRegister(g, static_cast<int>(k))));
        m.moduleParams.push_back(eds.paramValues.at(member - 1) + extra);
      }
    }
  }
  // Keeps one index valid for both vectors.
  m.presentValues.assign(m.moduleParams.size(), std::string());
  return m;
}

std::string AccessOf(const std::string& descriptor) {
  const std::string trimmed = platform::Trim(descriptor);
  if (trimmed.empty()) return {};
  // "0x0100" has low byte 0 and gives "R/W"; "0x0001" gives "R". The minimum keeps substr from
  // throwing on a one-character text.
  const std::uint32_t value = static_cast<std::uint32_t>(ParseHexText(std::string_view(trimmed).substr(std::min<std::size_t>(2, trimmed.size()))));
  return (value & 0xFF) != 0 ? "R" : "R/W";
}

std::string FormatPresentValue(std::uint16_t v, const std::string& format) {
  char text[32];
  if (format == "Dec") {
    // The cast to a signed type makes 0xFFFE print as K-2.
    std::snprintf(text, sizeof text, "K%d", static_cast<int>(static_cast<std::int16_t>(v)));
  } else if (format == "Bin") {
    std::string bits = "B";
    for (int i = 15; i >= 0; --i) {
      bits += ((v >> i) & 1) ? '1' : '0';
      // Spaces follow bits 12, 8 and 4, so 0x8001 gives "B1000 0000 0000 0001".
      if (i % 4 == 0 && i != 0) bits += ' ';
    }
    return bits;
  } else {
    std::snprintf(text, sizeof text, "H%04X", static_cast<unsigned>(v));
  }
  return text;
}

}  // namespace kq10
