/*
 * Turns packet items, stored as a class, a format and raw bytes, into display text.
 * FormatPacketView joins the texts of a packet's items; FormatPacketItem picks the layout by class
 * and, for classes 2 and 4, calls FormatMappingText once for each of two descriptors. Register
 * numbers in those texts depend on the project's family and on port settings, and words such as
 * Length go through the notifier once one is attached.
 */
#include "brellix/core/item_text.h"

#include <algorithm>
#include <cstdio>

#include "brellix/core/hardware_state.h"
#include "brellix/core/module_catalogue.h"
#include "brellix/core/project_records.h"
#include "brellix/core/services.h"

namespace blx {

namespace {

// Indices 0 to 31 are the ASCII codes themselves; index 32 holds DEL, whose code is 127, so a
// caller must map that one.
constexpr const char* kControlNames[33] = {
    "NULL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",
    "VT",   "FF",  "CR",  "SO",  "SI",  "DLE", "DC1", "DC2", "DC3", "DC4", "NAK",
    "SYN",  "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS",  "US",  "DEL"};

constexpr std::size_t kDescriptorSize = 7;

// The mask keeps the result at two digits, which is what the three-byte buffer holds with its
// terminator.
std::string Hex2(unsigned v) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", v & 0xFF);
  return text;
}

// What an item whose bytes this program cannot read shows instead: its class,
// format and data bytes in hex.
std::string Placeholder(int cls, int format, const std::uint8_t* data, std::size_t n) {
  // Class 6, format 0 with bytes 41 42 gives "<? 06 00 | 41 42>"; without data the bar is left
  // out.
  std::string text = "<? " + Hex2(static_cast<unsigned>(cls)) + " " + Hex2(static_cast<unsigned>(format));
  if (n > 0) text += " |";
  for (std::size_t i = 0; i < n; ++i) text += " " + Hex2(data[i]);
  return text + ">";
}

// High byte first: 01 2C is 300. The caller must ensure that two bytes are there.
int Word(const std::uint8_t* d) { return (d[0] << 8) | d[1]; }

}  // namespace

// Example: 0x17 has bits 0x01, 0x02, 0x04 and 0x10 set and gives "S32B-BS". Either bit of 0x60
// adds the F.
std::string FormatConversionFlags(int flags) {
  std::string text = (flags & 0x01) ? "S" : "U";
  text += (flags & 0x02) ? "32" : "16";
  if (flags & 0x10) text += "B";
  if (flags & 0x60) text += "F";
  text += "-";
  const bool bs = (flags & 0x04) != 0, ws = (flags & 0x08) != 0;
  if (bs && ws) {
    text += "BWS";
  } else if (bs) {
    text += "BS";
  } else if (ws) {
    text += "WS";
  }
  return text;
}

std::string ItemTexts::UiTextOr(int id, const char* fallback) const {
  return m_notifier ? blx::UiTextOr(*m_notifier, id, fallback) : std::string(fallback);
}

std::string ItemTexts::GetItemClassName(int cls, int format) {
  static const char* const kVariable[6] = {"Null", "Hex", "ASCII", "Rev Null", "Rev Hex", "Rev ASCII"};
  switch (cls) {
    case 1:
      if (format >= 1 && format <= 3) return (const char*[]){"Hex", "ASCII", "Code"}[format - 1];
      return UiTextOr(98, "Message Const");
    case 2:
    case 4:
      if (format >= 0 && format <= 5) return kVariable[format];
      // Classes 2 and 4 share their format names, so only this fallback tells them apart.
      return cls == 2 ? UiTextOr(99, "Message Variable") : UiTextOr(101, "Address Variable");
    case 3:
      if (format == 1) return "Hex";
      if (format == 2) return "ASCII";
      return UiTextOr(100, "Address Const");
    case 5:
      if (format == 255) return UiTextOr(47, "Length");
      if ((format & 0x0F) == 1) return "Hex";
      if ((format & 0x0F) == 2) return "ASCII";
      return UiTextOr(47, "Length");
    case 6:
      if (format == 255) return UiTextOr(103, "Checksum");
      // The low four bits choose the notation; the high four hold the checksum kind that
      // FormatPacketItem shows. Format 0x32 is therefore "ASCII" here and kind 3 there.
      if ((format & 0x0F) == 1 || (format & 0x0F) == 3) return "Hex";
      if ((format & 0x0F) == 2 || (format & 0x0F) == 4) return "ASCII";
      return UiTextOr(103, "Checksum");
    default:
      return {};
  }
}

// Descriptor 0 opens the bracket and any other value closes it, so the two results belong
// together. With format 1, a first descriptor of mode 2 and word 10 gives "#(R(Base + Offset
// [10])", and a second of mode 1 and constant 4 gives "4)"; the caller puts ", " between them.
std::string ItemTexts::FormatMappingText(int descriptor, int kind, int format,
                                           const std::vector<std::uint8_t>& data,
                                           std::size_t dataLength) const {
  // The stated length may exceed the bytes held, so the smaller of the two bounds every read.
  const std::size_t n = std::min(dataLength, data.size());
  const std::size_t off = descriptor == 0 ? 0 : kDescriptorSize;
  if (n < off + kDescriptorSize) return {};
  const std::uint8_t* d = data.data() + off;
  // A descriptor is seven bytes: the mode, a word at offset 1 used as index or register, and a
  // word at offset 5 used as the constant.
  const int mode = d[0];
  const int v = Word(d + 1);
  const int w = Word(d + 5);
  const bool decode = m_records.Family() == kIlkara;
  // On the active project's port settings, as the shell names it.
  auto decodeRegister = [this](const char* access, int index) {
    // Once a callback is set it replaces this project's own settings entirely: with no active
    // project the register shows as 0.
    if (!m_activePorts) return m_hw.DecodeMappingRegister(access, index);
    const HardwareState* active = m_activePorts();
    return active ? active->DecodeMappingRegister(access, index) : 0;
  };

  auto readName = [&](int index) {
    static const char* const kNames[6] = {"Base + Offset [%d]", "I1 [%d]", "I2 [%d]",
                                          "O1 [%d]",            "O2 [%d]", "D Register [%d]"};
    // Only the D register entry is decoded, and only for the kIlkara family; otherwise the stored
    // number is shown as it is.
    const int value = (index == 5 && decode) ? decodeRegister("Read R()", v) : v;
    char text[40];
    std::snprintf(text, sizeof text, kNames[index], value);
    return std::string(text);
  };
  auto writeName = [&](int index) {
    static const char* const kNames[4] = {"Base + Offset [%d]", "I1 [%d]", "I2 [%d]", "D Register [%d]"};
    const int value = (index == 3 && decode) ? decodeRegister("Write W()", v) : v;
    char text[40];
    std::snprintf(text, sizeof text, kNames[index], value);
    return std::string(text);
  };
  const bool reads = mode >= 2 && mode <= 7;
  const bool constant = mode == 1 || mode == 8;

  if (descriptor != 0) {
    if (reads) return "R(" + readName(mode - 2) + "))";
    if (constant) return std::to_string(w) + ")";
    if (mode == 13 && kind == 2) return "*)";
    return ")";
  }
  std::string text;
  // Formats 3 to 5 repeat 0 to 2 with "!" added, the "Rev" forms in GetItemClassName: 4 gives
  // "#!(" and 3 gives "!(".
  if (format == 1 || format == 4) text += "#";
  if (format == 2 || format == 5) text += "$";
  if (format >= 3 && format <= 5) text += "!";
  text += "(";
  if (kind != 1 && kind != 2) return text;
  if (reads) return text + "R(" + readName(mode - 2) + ")";
  if (constant) return text + std::to_string(w);
  // Modes 9 to 12 map to write names 0 to 3, as modes 2 to 7 map to read names 0 to 5. They count
  // only for kind 2.
  if (kind == 2 && mode >= 9 && mode <= 12) return text + "W(" + writeName(mode - 9) + ")";
  if (kind == 2 && mode == 13) return text + "*";
  // Any mode not handled above, such as 0, is shown as a base and offset read of the first word.
  return text + "R(" + readName(0) + ")";
}

std::string ItemTexts::FormatPacketItem(int kind, int cls, int format, const std::vector<std::uint8_t>& data,
                                          std::size_t dataLength) {
  const std::size_t n = std::min(dataLength, data.size());
  const std::uint8_t* bytes = data.data();
  switch (cls) {
    case 1:
    case 3: {
      if (format == 1) {
        std::string text = "[";
        for (std::size_t i = 0; i < n; ++i) text += Hex2(bytes[i]);
        return text + "]";
      }
      // Passing the length keeps zero bytes inside the text instead of ending it there.
      if (format == 2) return "\"" + std::string(reinterpret_cast<const char*>(bytes), n) + "\"";
      if (format == 3) {
        std::string text;
        for (std::size_t i = 0; i < n; ++i) {
          const std::uint8_t b = bytes[i];
          // One byte that is not a control code turns the whole item into a placeholder; 0D 0A
          // alone reads "CR + LF".
          if (b > 31 && b != 127) return Placeholder(cls, format, bytes, n);
          if (i > 0) text += " + ";
          text += kControlNames[b == 127 ? 32 : b];
        }
        return text;
      }
      return {};
    }
    case 2:
    case 4:
      // Both descriptors must be complete, 14 bytes in all, or FormatMappingText would return an
      // empty half.
      if (n < 2 * kDescriptorSize) return Placeholder(cls, format, bytes, n);
      return FormatMappingText(0, kind, format, data, n) + ", " + FormatMappingText(1, kind, format, data, n);
    case 5:
      return "<" + UiTextOr(47, "Length") + ">";
    case 6: {
      const int checksum = format >> 4;
      // Kinds count from 1 and the catalogue from 0: format 0x31 is kind 3 and reads entry 2.
      // Values outside 1 to 10 never reach the catalogue.
      if (checksum < 1 || checksum > 10) return Placeholder(cls, format, bytes, n);
      return "<" + UiTextOr(103, "Checksum") + "-" + m_catalogue.ChecksumKinds().GetAt(checksum - 1) + ">";
    }
    default:
      return {};
  }
}

std::string ItemTexts::FormatPacketView(int gl, int g, int kind, int p) {
  auto items = m_records.PacketItems(gl, g, kind, p);
  std::string text;
  for (int i = 0; i < items.Count(); ++i) {
    const std::string item = FormatPacketItem(kind, *items.Get(i));
    if (item.empty()) continue;
    text += i == 0 ? item : " + " + item;
  }
  return text;
}

}  // namespace blx
