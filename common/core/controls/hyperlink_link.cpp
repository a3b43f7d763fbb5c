/*
 * Opens a link's address through the desktop, words the message for a failure, and picks the
 * colour and rectangle with which the link is drawn. The functions share no state; the result of
 * the first is a code of the kind the message function takes.
 */
#include "common/core/controls/hyperlink_link.h"

#include "platform/process.h"

namespace qrv {

// An empty address is answered here and never reaches the desktop. Any failure there gives the
// same code, since the platform call reports only success or not.
int OpenHyperlink(const std::string& address) {
  if (address.empty()) return kHyperlinkNoFile;
  return platform::OpenWithDesktop(address) ? kHyperlinkOpened : kHyperlinkNoAssociation;
}

namespace {

std::string ReasonText(int code) {
  switch (code) {
    case 0: return "The operating system is out\nof memory or resources.";
    case 2: return "The specified file was not found.";
    case 3: return "The specified path was not found.";
    case 5: return "The operating system denied\naccess to the specified file.";
    case 8: return "There was not enough memory to complete the operation.";
    case 11: return "The .EXE file is invalid\n(non-Win32 .EXE or error in .EXE image).";
    case 26: return "A sharing violation occurred. ";
    case 27: return "The filename association is\nincomplete or invalid.";
    case 28: return "The DDE transaction could not\nbe completed because the request timed out.";
    case 29: return "The DDE transaction failed.";
    case 30:
      return "The DDE transaction could not\nbe completed because other DDE transactions\n"
             "were being processed.";
    case 31: return "There is no application associated\nwith the given filename extension.";
    case 32: return "The specified dynamic-link library was not found.";
    // Codes without a wording of their own keep their number in the message, so 7 reads "Unknown
    // Error (7) occurred."
    default: return "Unknown Error (" + std::to_string(code) + ") occurred.";
  }
}

}  // namespace

std::string HyperlinkErrorText(int code) { return "Unable to open hyperlink:\n\n" + ReasonText(code); }

ColourRef LinkTextColour(const LinkColours& colours, bool overLink, bool visited) {
  // Hover is tested first, so a visited link also shows the hover colour under the pointer.
  if (overLink) return colours.hover;
  return visited ? colours.visited : colours.link;
}

LinkRect FitLinkRect(const LinkRect& rect, int textWidth, int textHeight, LinkAlign align,
                     bool centreVertically) {
  // Offsets are computed from the original rectangle, because the copy's height and width are
  // overwritten along the way. With x 10, width 100 and text 40 wide, centring gives x 40 and
  // right alignment 70.
  LinkRect fitted = rect;
  if (centreVertically) fitted.y = rect.y + (rect.height - textHeight) / 2;
  fitted.height = textHeight;
  switch (align) {
    case LinkAlign::Centre: fitted.x = rect.x + (rect.width - textWidth) / 2; break;
    case LinkAlign::Right: fitted.x = rect.x + rect.width - textWidth; break;
    case LinkAlign::Left: break;
  }
  fitted.width = textWidth;
  return fitted;
}

}  // namespace qrv
