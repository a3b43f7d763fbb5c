// The characters the gateway's hexadecimal-digit edit lets through:
// backspace, 0-9, A-F and a-f. Everything else typed is dropped.
#pragma once

namespace gw {

constexpr bool IsHexEditChar(int ch) {
  return ch == 8 || (ch >= '0' && ch <= '9') || (ch >= 'A' && ch <= 'F') ||
         (ch >= 'a' && ch <= 'f');
}

}  // namespace gw
