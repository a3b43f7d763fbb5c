/*
 * Turns a record's blocks into the text of a configuration file and back, with one table of names,
 * offsets and kinds serving both directions. WriteDcf walks the table through FieldText and Line,
 * then appends the hash of what it has built. ReadDcf runs every check that can refuse a file
 * before StoreField touches the record. A field added to the table is therefore written and read
 * alike, with no other code to change.
 */
#include "modules/kq20/core/dcf_file.h"

#include <tinyxml2.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <functional>

#include "modules/kq20/core/kq20_profile.h"

namespace kq20 {
namespace {

// The sign matters only when a number is written as text. StoreField keeps the low bytes whatever
// the kind, so -1 in an S16 field comes back as FF FF.
enum class Kind { U8, U16, S16, S32, Text };

struct Field {
  std::string name;
  std::size_t offset;
  Kind kind;
  // For numbers too this is the size in bytes: it bounds the range check and tells StoreField how
  // many bytes to write.
  std::size_t width;  // texts
};

struct Packet {
  const char* name;
  std::uint16_t block;
  std::vector<Field> fields;
};

std::string Numbered(const char* base, int k) { return base + std::to_string(k); }

// Built once, on the first call. The order here is the order in the file; reading goes by name and
// does not depend on it. Bytes of a block that no field names are not saved, and a restore leaves
// them as they are.
const std::vector<Packet>& Layout() {
  static const std::vector<Packet> packets = [] {
    std::vector<Packet> p;
    p.push_back({"PacketAPD0", kNetworkBlock,
                 {{"DID", 4, Kind::Text, 32}, {"devIP", 36, Kind::S32, 4},
                  {"Netmask", 40, Kind::S32, 4}, {"Gateway", 44, Kind::S32, 4},
                  {"NewPWD", 48, Kind::S32, 4}, {"NewEPWD", 52, Kind::S32, 4},
                  {"Language", 56, Kind::U16, 2}, {"DHCPEn", 58, Kind::U16, 2},
                  {"MBusEn", 60, Kind::U16, 2}}});
    Packet filter{"PacketAPD6", kIpFilterBlock, {{"FilterEn", 4, Kind::U16, 2}}};
    // The eight addresses fill bytes 8 to 39 and the eight masks 40 to 71.
    for (int k = 1; k <= 8; ++k) {
      filter.fields.push_back({Numbered("FilterIP", k), 8u + 4u * (k - 1), Kind::S32, 4});
      filter.fields.push_back({Numbered("FilterMask", k), 40u + 4u * (k - 1), Kind::S32, 4});
    }
    p.push_back(filter);
    Packet monitor{"PacketAPD8", kMonitorBlock, {{"MonitorBitQuan", 4, Kind::U16, 2}}};
    for (int k = 1; k <= 32; ++k) monitor.fields.push_back({Numbered("MonitorBit", k), 6u + 2u * (k - 1), Kind::U16, 2});
    // File order is not block order: MonitorBitHi1 is at 136, straight after MonitorWord32 at 134,
    // while the word count listed next is back at 70.
    for (int k = 1; k <= 16; ++k) monitor.fields.push_back({Numbered("MonitorBitHi", k), 135u + k, Kind::U8, 1});
    monitor.fields.push_back({"MonitorWordQuan", 70, Kind::U16, 2});
    for (int k = 1; k <= 32; ++k) monitor.fields.push_back({Numbered("MonitorWord", k), 72u + 2u * (k - 1), Kind::U16, 2});
    for (int k = 1; k <= 16; ++k) monitor.fields.push_back({Numbered("MonitorWordHi", k), 151u + k, Kind::U8, 1});
    p.push_back(monitor);
    Packet card{"PacketAPD0B", kCardBlock, {}};
    const std::pair<const char*, std::size_t> words[] = {
        {"ModelType", 4},     {"FWVersion", 6},      {"PublishDate", 8},   {"CommParam", 12},
        {"Baudrate", 14},     {"StationAddr", 16},   {"DIDOPoint", 18},    {"LossConnTreat", 20},
        {"ErrorCode", 22},    {"ErrorHist", 24},     {"ModbusTimeout", 26}, {"CommDelay", 28},
        {"KeepAliveTime", 30}, {"FactorySet", 70},   {"DevStaAddr", 72},   {"DevSerialLen", 74}};
    for (const auto& [name, offset] : words) card.fields.push_back({name, offset, Kind::U16, 2});
    // DevSerial runs from 76 to 103 and DevFWVer from 104 to 107, which leads up to the word at
    // 108.
    for (int k = 1; k <= 14; ++k) card.fields.push_back({Numbered("DevSerial", k), 74u + 2u * k, Kind::U16, 2});
    for (int k = 1; k <= 2; ++k) card.fields.push_back({Numbered("DevFWVer", k), 102u + 2u * k, Kind::U16, 2});
    card.fields.push_back({"OMRUProdCode", 108, Kind::U16, 2});
    card.fields.push_back({"DevCode", 110, Kind::U16, 2});
    card.fields.push_back({"ODMCode", 112, Kind::U16, 2});
    p.push_back(card);
    Packet alarm{"PacketAPD2A", kAlarmBlock, {{"SMTP_Server", 0, Kind::S32, 4}}};
    // The numbering from 1 is folded into the base: MW2_Addr1 is at 4, SetValue1 at 36, Attrib1 at
    // 68, OP1 at 100 and Act1 at 116, each run starting where the one before ends.
    for (int k = 1; k <= 16; ++k) alarm.fields.push_back({Numbered("MW2_Addr", k), 2u + 2u * k, Kind::S16, 2});
    for (int k = 1; k <= 16; ++k) alarm.fields.push_back({Numbered("SetValue", k), 34u + 2u * k, Kind::S16, 2});
    for (int k = 1; k <= 16; ++k) alarm.fields.push_back({Numbered("Attrib", k), 66u + 2u * k, Kind::S16, 2});
    for (int k = 1; k <= 16; ++k) alarm.fields.push_back({Numbered("OP", k), 99u + k, Kind::U8, 1});
    for (int k = 1; k <= 16; ++k) alarm.fields.push_back({Numbered("Act", k), 115u + k, Kind::U8, 1});
    for (int k = 1; k <= 16; ++k) alarm.fields.push_back({Numbered("Email_Addr", k), 132u + 64u * (k - 1), Kind::Text, 64});
    p.push_back(alarm);
    Packet permission{"PacketAPD34", kPermissionBlock, {{"ip", 4, Kind::S32, 4}}};
    const std::pair<const char*, std::size_t> permissionWords[] = {
        {"srv_rw", 8},    {"cln_conn", 10},       {"com_dete", 12},       {"com_cond", 14},
        {"eth_disconn", 16}, {"mod_cond", 22},    {"mod_timeout1", 24},   {"mod_timeout2", 26},
        {"eip_cond", 30}, {"eip_timeout1", 32},   {"eip_timeout2", 34}};
    // Bytes 18 to 21 and 28 to 29 lie between the listed words and have no name in the file.
    for (const auto& [name, offset] : permissionWords) permission.fields.push_back({name, offset, Kind::U16, 2});
    p.push_back(permission);
    return p;
  }();
  return packets;
}

// Quotes can stay as they are, because the text is only ever put between tags and not in an
// attribute.
std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '&') out += "&amp;";
    else if (c == '<') out += "&lt;";
    else if (c == '>') out += "&gt;";
    else out += c;
  }
  return out;
}

void Line(std::string& out, const std::string& name, const std::string& value) {
  // An empty value becomes a self-closed element, which StoreField later gets as a null text and
  // stores as zeros. The name is not escaped, so it has to be a valid element name.
  out += value.empty() ? "<" + name + "/>" : "<" + name + ">" + Escaped(value) + "</" + name + ">";
  out += "\r\n";
}

// The field's bytes as they stand, least significant first.
std::string FieldText(std::span<const std::uint8_t> block, const Field& f) {
  // A field reaching past the end of its block gives an empty element rather than a read outside
  // the block.
  if (f.offset + f.width > block.size()) return "";
  const std::uint8_t* p = block.data() + f.offset;
  switch (f.kind) {
    case Kind::U8:
      return std::to_string(p[0]);
    case Kind::U16:
      return std::to_string(p[0] | p[1] << 8);
    case Kind::S16:
      return std::to_string(static_cast<std::int16_t>(p[0] | p[1] << 8));
    case Kind::S32:
      // The bytes are widened to unsigned before the shift, since a top byte of 128 or more would
      // not fit a signed int. Address bytes 192, 168, 1, 10 come out as 167880896.
      return std::to_string(static_cast<std::int32_t>(
          static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
          static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24));
    case Kind::Text: {
      // A full field has no terminating zero: it is written up to its width.
      const std::size_t n = std::find(p, p + f.width, 0) - p;
      return std::string(reinterpret_cast<const char*>(p), n);
    }
  }
  return "";
}

// Optional blanks and sign, then digits up to the first other character; no digits: 0.
long long DecimalValue(const char* text) {
  if (!text) return 0;
  while (*text == ' ' || *text == '\t') ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  unsigned long long v = 0;
  // Unsigned arithmetic lets an overlong number wrap without undefined behaviour. The mask below
  // then gives a value that can be negated, with its low 32 bits, all that callers use, unchanged.
  for (; *text >= '0' && *text <= '9'; ++text) v = v * 10 + static_cast<unsigned>(*text - '0');
  const long long value = static_cast<long long>(v & 0xFFFFFFFFFFFFull);
  return negative ? -value : value;
}

void StoreField(std::span<std::uint8_t> block, const Field& f, const char* text) {
  if (f.offset + f.width > block.size()) return;
  std::uint8_t* p = block.data() + f.offset;
  if (f.kind == Kind::Text) {
    // The whole field: the text cut to its width, then zeros.
    const std::string_view value = text ? text : "";
    const std::size_t n = std::min(value.size(), f.width);
    std::fill(p, p + f.width, 0);
    std::copy_n(value.begin(), n, p);
    return;
  }
  // Only the low bytes are kept, lowest first: 1793 is stored as 01 07, "-1" in two bytes as FF
  // FF, and 65537 in two bytes as 1.
  const auto v = static_cast<std::uint64_t>(DecimalValue(text));
  for (std::size_t i = 0; i < f.width; ++i) p[i] = static_cast<std::uint8_t>(v >> (8 * i));
}

}  // namespace

std::int32_t DcfHash(std::string_view text) {
  std::uint32_t h = 0;
  // The signed char step gives the same hash whether or not the platform's char is signed: byte
  // 0xE9 counts as -23. For "AB" the result is 65 * 33 + 66 = 2211.
  for (char c : text) h = h * 33u + static_cast<std::uint32_t>(static_cast<std::int32_t>(static_cast<signed char>(c)));
  return static_cast<std::int32_t>(h);
}

std::uint16_t DcfFirmwareWord(const fw::RequestHeader& header) {
  const std::uint8_t* b = header.data() + fw::RequestHeader::kFirmwareOffset;
  return static_cast<std::uint16_t>(b[0] | b[1] << 8);
}

std::string WriteDcf(const fw::NodeRecord& record, std::uint16_t firmwareWord) {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
  Line(out, "CfgVersion", "1");
  Line(out, "ModuleType", kModuleName);
  Line(out, "FWVersion", std::to_string(firmwareWord));
  for (const Packet& packet : Layout()) {
    const auto block = record.Block(packet.block);
    out += std::string("<") + packet.name + ">\r\n";
    for (const Field& f : packet.fields)
      // The new password never leaves the program in a file.
      Line(out, f.name, f.name == "NewPWD" ? "0" : FieldText(block, f));
    out += std::string("</") + packet.name + ">\r\n";
  }
  // The hash is worked out before Line appends anything, so it covers the text up to this element
  // but not the element itself.
  Line(out, "HashKey", std::to_string(DcfHash(out)));
  return out;
}

// The checks run from size to hash, XML, module type and firmware word, and the first that fails
// decides the message.
DcfReadResult ReadDcf(std::string_view bytes, std::uint16_t firmwareWord, fw::NodeRecord& record) {
  DcfReadResult result;
  if (bytes.size() > kDcfSizeLimit) {
    result.message = IDS_DCF_READ_FAILED;
    return result;
  }
  // The hash covers the bytes as they stand: everything but the HashKey line.
  constexpr std::string_view kOpen = "<HashKey>", kClose = "</HashKey>";
  // Without a HashKey element this stays 0 and the whole text is hashed. An empty input hashes to
  // 0 and so gets past this check, but the parser then refuses it.
  std::int32_t stated = 0;
  std::string covered(bytes);
  // The last occurrence is taken because WriteDcf puts the element at the end.
  const std::size_t at = bytes.rfind(kOpen);
  if (at != std::string_view::npos) {
    // 24 characters hold the sign and ten digits of any 32-bit number; DecimalValue stops at the
    // closing tag.
    const std::string value(bytes.substr(at + kOpen.size(), std::min<std::size_t>(24, bytes.size() - at - kOpen.size())));
    stated = static_cast<std::int32_t>(static_cast<std::uint32_t>(DecimalValue(value.c_str())));
    std::size_t end = bytes.find(kClose, at);
    end = end == std::string_view::npos ? bytes.size() : end + kClose.size();
    // WriteDcf hashed the text before this line's CR LF existed, so both go out with it. Whatever
    // follows the line is still part of the hashed text.
    if (bytes.substr(end, 2) == "\r\n") end += 2;
    covered = std::string(bytes.substr(0, at)) + std::string(bytes.substr(end));
  }
  if (DcfHash(covered) != stated) {
    result.message = IDS_DCF_MODIFIED;
    return result;
  }
  // Entity processing undoes what Escaped did, and preserved whitespace keeps blanks at the ends
  // of text fields.
  tinyxml2::XMLDocument xml(true, tinyxml2::PRESERVE_WHITESPACE);
  if (xml.Parse(bytes.data(), bytes.size()) != tinyxml2::XML_SUCCESS) {
    result.message = IDS_DCF_READ_FAILED;
    return result;
  }
  // The file has no single root element, so the packets and these values are looked up directly
  // under the document.
  const auto* type = xml.FirstChildElement("ModuleType");
  if (!type || !type->GetText() || std::string(type->GetText()) != kModuleName) {
    result.message = IDS_DCF_MODULE_TYPE;
    return result;
  }
  const auto* version = xml.FirstChildElement("FWVersion");
  if (!version || static_cast<std::uint16_t>(DecimalValue(version->GetText())) != firmwareWord) {
    result.message = IDS_DCF_VERSION;
    return result;
  }
  for (const Packet& packet : Layout()) {
    const auto* element = xml.FirstChildElement(packet.name);
    // A packet the file lacks leaves its block alone and out of result.blocks.
    if (!element) continue;
    std::span<std::uint8_t> block = record.Block(packet.block);
    for (const Field& f : packet.fields) {
      if (f.name == "NewPWD") continue;  // never taken from a file
      // A missing field keeps the record's bytes, while an empty one overwrites them with zeros.
      if (const auto* child = element->FirstChildElement(f.name.c_str()))
        StoreField(block, f, child->GetText());
    }
    result.blocks.insert(packet.block);
  }
  return result;
}

}  // namespace kq20
