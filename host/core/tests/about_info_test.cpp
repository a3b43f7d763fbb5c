/*
 * Checks that ReadAboutTexts fills its three texts from an ini file, first with a written sample
 * and then with the shipped About.ini.
 */
#include "host/core/about_info.h"

#include <gtest/gtest.h>

#include "platform/tests/temp_dir.h"

using namespace qrv::host;

TEST(AboutInfo, TextsComeWholeFromTheFileAndMissingOnesAreEmpty) {
  TempDir dir;
  const std::string ini = dir.File("About.ini");
  WriteText(ini, "[aboutdlg]\nVERSION=Version: 2.00.01\nProductID = Product ID: X-1\n");
  const AboutTexts texts = ReadAboutTexts(ini);
  EXPECT_EQ(texts.version, "Version: 2.00.01");
  EXPECT_EQ(texts.copyright, "");
  EXPECT_EQ(texts.productId, "Product ID: X-1");

  const AboutTexts none = ReadAboutTexts(dir.File("missing.ini"));
  EXPECT_EQ(none.version + none.copyright + none.productId, "");
}

TEST(AboutInfo, ShippedFileFillsEveryText) {
  const char* source = std::getenv("QRV_SOURCE_DIR");
  // Stops the test here, as building a string from a null pointer is undefined.
  ASSERT_NE(source, nullptr);
  const AboutTexts texts = ReadAboutTexts(std::string(source) + "/config/About.ini");
  EXPECT_FALSE(texts.version.empty());
  EXPECT_FALSE(texts.copyright.empty());
  EXPECT_FALSE(texts.productId.empty());
}
