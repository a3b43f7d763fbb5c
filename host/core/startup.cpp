/*
 * Reads the language from the profile, overrides it for the running process, and turns a tool's
 * start data into link fields.
 */
#include "host/core/startup.h"

#include "host/core/host_paths.h"
#include "platform/settings_store.h"

namespace qrv::host {

using platform::SettingsRoot;
using platform::SettingsStore;

int ProfileLanguageId() {
  auto value = SettingsStore::GetDword(SettingsRoot::CurrentUser, kProfileKey, kLanguageValue);
  return value ? static_cast<int>(*value) : kDefaultLanguageId;
}

void HoldLanguageForThisRun(int languageId) {
  platform::SettingsValue value;
  value.type = platform::SettingsType::Dword;
  auto word = static_cast<std::uint32_t>(languageId);
  // Stored as four bytes, lowest first: 1033 (0x0409) becomes 09 04 00 00.
  for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<std::uint8_t>(word >> (8 * i)));
  SettingsStore::SetProcessOverride(SettingsRoot::CurrentUser, kProfileKey, kLanguageValue, value);
}

ToolStartLink LinkFromToolStart(const ToolStart& start) {
  ToolStartLink link;
  // Returning before any field is set leaves all three empty, which is how the caller sees that
  // nothing changes.
  if (start.linkFieldsFlag != 0) return link;
  if (start.linkType == 0) {
    link.commType = 0;
    link.comPortNum = LeadingInt(start.linkTarget);
  } else if (start.linkType == 1) {
    link.commType = 1;
    link.ipAddress = ParseIPv4HostOrder(start.linkTarget);
  }
  return link;
}

}  // namespace qrv::host
