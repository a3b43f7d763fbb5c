/*
 * Fills the About box's texts from three ini keys, listed in the field order of AboutTexts because
 * initialization is positional.
 */
#include "host/core/about_info.h"

#include "platform/ini_file.h"

namespace qrv::host {

AboutTexts ReadAboutTexts(const std::string& aboutIniPath) {
  const char* section = "AboutDlg";
  return {platform::IniGetString(aboutIniPath, section, "version"),
          platform::IniGetString(aboutIniPath, section, "copyright"),
          platform::IniGetString(aboutIniPath, section, "ProductID")};
}

}  // namespace qrv::host
