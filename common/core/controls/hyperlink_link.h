// The toolkit-free side of the hyperlink label: opening an address, the
// error texts of a failed open, the colour to paint in and the fitted size.
#pragma once

#include <cstdint>
#include <string>

namespace qrv {

// Colours as 0x00BBGGRR, the layout the dialogs' colour values use.
using ColourRef = std::uint32_t;
inline constexpr ColourRef kLinkColour = 0xEE0000;     // red 0, green 0, blue 238
inline constexpr ColourRef kVisitedColour = 0x8B1A55;  // red 85, green 26, blue 139

// Result codes follow the shell's: above 32 is success.
inline constexpr int kHyperlinkOpened = 42;
inline constexpr int kHyperlinkNoFile = 2;
inline constexpr int kHyperlinkNoAssociation = 31;

// Opens the address with the desktop's opener, handed over as one argument:
// the address never becomes part of a command line.
int OpenHyperlink(const std::string& address);

// "Unable to open hyperlink:\n\n" and the text for the result code.
std::string HyperlinkErrorText(int code);

struct LinkColours {
  ColourRef link = kLinkColour;
  ColourRef visited = kVisitedColour;
  ColourRef hover = 0;
};
ColourRef LinkTextColour(const LinkColours& colours, bool overLink, bool visited);

struct LinkRect {
  int x = 0, y = 0, width = 0, height = 0;
};
enum class LinkAlign { Left, Centre, Right };
// The label resized to its text: the anchored edge (or the centre) stays.
LinkRect FitLinkRect(const LinkRect& rect, int textWidth, int textHeight, LinkAlign align,
                     bool centreVertically);

}  // namespace qrv
