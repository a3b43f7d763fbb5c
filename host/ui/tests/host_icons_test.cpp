// Our own icons: every command and node kind has one, each draws at 16 x 16,
// and no two look alike. The sibling tools are program windows, not letters.
#include "host/ui/host_icons.h"

#include <gtest/gtest.h>
#include <wx/image.h>
#include <wx/init.h>

#include <string>
#include <vector>

namespace qrv::host {
namespace {

// New, Open, Save and Print take the desktop theme's icons instead.
const std::vector<std::string> kIcons = {
    "304-print-preview", "305-refresh", "306-communication-setting", "307-search",
    "308-ip-search",  "309-domvex",      "310-fendrix",      "311-quellaro",
    "312-kolbrane",   "313-pexmu-rade",  "314-brellix",      "window-cascade",
    "window-tile",    "view-workspace",  "view-output",      "402-output-row",
    "405-module",     "406-network-type", "408-ethernet",    "409-communication-card",
    "410-blx"};

TEST(HostIcons, EachDrawsAt16AndNoTwoAreAlike) {
  wxInitializer wx;
  ASSERT_TRUE(wx.IsOk());
  std::vector<std::vector<unsigned char>> pixels;
  for (const std::string& name : kIcons) {
    const wxBitmapBundle icon = HostIcon(name);
    ASSERT_TRUE(icon.IsOk()) << name;
    const wxImage image = icon.GetBitmap(wxSize(16, 16)).ConvertToImage();
    ASSERT_EQ(image.GetSize(), wxSize(16, 16)) << name;
    std::vector<unsigned char> rgba(image.GetData(), image.GetData() + 16 * 16 * 3);
    if (image.HasAlpha()) rgba.insert(rgba.end(), image.GetAlpha(), image.GetAlpha() + 16 * 16);
    // Something is drawn.
    bool drawn = false;
    for (std::size_t i = 0; i < rgba.size() && !drawn; ++i) drawn = rgba[i] != rgba[0];
    EXPECT_TRUE(drawn) << name;
    for (std::size_t other = 0; other < pixels.size(); ++other) {
      EXPECT_NE(pixels[other], rgba) << name << " looks like " << kIcons[other];
    }
    pixels.push_back(rgba);
  }
  EXPECT_FALSE(HostIcon("no-such-icon").IsOk());
}

}  // namespace
}  // namespace qrv::host
