// The About box's texts: installation data in Config/About.ini, section
// [AboutDlg]. Each value replaces a whole text; a missing key or file
// gives an empty text.
#pragma once

#include <string>

namespace qrv::host {

enum AboutControlId : int {
  IDD_ABOUTBOX = 100,
  IDC_ABOUT_VERSION = 11250,
  IDC_ABOUT_COPYRIGHT = 11251,
  IDC_ABOUT_LINK = 11252,
  IDC_ABOUT_PRODUCT_ID = 11253,
};

inline constexpr const char* kMakerWebAddress = "https://www.varnex.example/";

struct AboutTexts {
  std::string version;
  std::string copyright;
  std::string productId;
};

AboutTexts ReadAboutTexts(const std::string& aboutIniPath);

}  // namespace qrv::host
