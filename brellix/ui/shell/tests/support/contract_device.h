// What Brellix's input contract typed, followed on to the module: the
// contract's report read back (each form field's record, window id and the
// value it showed once the project was opened again), and the bytes a
// Kesto module at extension 1 holds after the project's download, read from
// blxsim's module areas at the places the record images are written to.
// A value in the project that the module does not hold where it belongs is
// a failure naming the field and the bytes.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "sim/blxsim/blx_controller.h"
#include "sim/blxsim/blx_module.h"
#include "sim/blxsim/blx_sim.h"

namespace blxprog {

// One field the contract found in a form, with what it showed last.
struct ContractField {
  std::string key;    // "<form name>|<where>"
  std::string form;   // the form's title
  std::string node;   // the workspace node whose list opened it
  int list = -1, row = -1;
  int id = 0;         // the control's window id
  std::string value;  // what it showed after the project was opened again
  // A form opened from a row of another form's own list (a packet's
  // segment, a map's object): that row, else -1.
  int innerRow = -1;
};

// The report's fields that landed (last "landed" line of each), with their
// form, node, list, row and id from the report's notes: those of the form's
// last opening only. A choice shows or hides controls (a variable's
// function its register and offset), and the places of those after them
// move: an id noted at an earlier opening may belong to another control by
// then, and a place not noted at the last opening (greyed there) is left out.
inline std::vector<ContractField> ContractFields(const std::vector<std::string>& report) {
  struct Form {
    std::string title, node;
    int list = -1, row = -1;
  };
  std::map<std::string, Form> forms;  // by form name (a cell, or "<cell> > <button>")
  std::map<std::string, int> ids;
  std::map<std::string, std::string> shown;
  // The forms with a landed line since their notes: their next note begins another opening.
  std::set<std::string> landedSinceNotes;
  auto formOf = [](const std::string& key) { return key.substr(0, key.rfind('|')); };
  std::vector<std::string> order;
  // A node without a view of its own (UD Link) shows the lists of the node before it.
  std::map<std::string, std::string> viewOf;  // by "node <n>"
  const std::regex keptView(R"re(^note (node \d+) .* keeps the view of node \d+ (.*)$)re");
  const std::regex cellForm(R"re(^note ((node \d+) list (\d+) cell (\d+)\.\d+) is node \d+ (.*) list \d+ cell \d+\.\d+, form (.*)$)re");
  const std::regex innerForm(R"re(^note ((node \d+ list \d+ cell \d+\.\d+) > .*) is form (.*)$)re");
  const std::regex field(R"re(^note field (.*\|\S+) id (-?\d+)$)re");
  const std::regex landed(R"re(^landed \S+ (.*\|\S+): expected ".*" shown "(.*)" (ok|refused|FAIL)$)re");
  std::smatch m;
  for (const std::string& line : report) {
    if (std::regex_search(line, m, keptView)) {
      viewOf[m[1]] = m[2];
    } else if (std::regex_search(line, m, cellForm)) {
      auto view = viewOf.find(m[2]);
      forms[m[1]] = {m[6], view == viewOf.end() ? std::string(m[5]) : view->second, std::stoi(m[3]), std::stoi(m[4])};
    } else if (std::regex_search(line, m, innerForm)) {
      Form inner = forms[m[2]];
      inner.title = m[3];
      forms[m[1]] = inner;
    } else if (std::regex_search(line, m, field)) {
      const std::string form = formOf(m[1]);
      if (landedSinceNotes.erase(form))
        std::erase_if(ids, [&form](const auto& noted) { return noted.first.rfind(form + "|", 0) == 0; });
      ids[m[1]] = std::stoi(m[2]);
    } else if (std::regex_search(line, m, landed)) {
      if (!shown.count(m[1])) order.push_back(m[1]);
      shown[m[1]] = m[2];
      landedSinceNotes.insert(formOf(m[1]));
    }
  }
  std::vector<ContractField> out;
  for (const std::string& key : order) {
    const std::string name = key.substr(0, key.rfind('|'));
    auto form = forms.find(name);
    auto id = ids.find(key);
    if (form == forms.end() || id == ids.end()) continue;
    // "... > row <list id>.<row>" last: the row of the form's list that opened it.
    int innerRow = -1;
    const std::size_t way = name.rfind(" > row ");
    if (way != std::string::npos && name.find(" > ", way + 3) == std::string::npos) {
      const std::size_t dot = name.find('.', way);
      if (dot != std::string::npos) innerRow = std::atoi(name.c_str() + dot + 1);
    }
    out.push_back({key, form->second.title, form->second.node, form->second.list, form->second.row, id->second,
                   shown[key], innerRow});
  }
  return out;
}

// The bytes of a Kesto module's areas after a download.
class ModuleBytes {
 public:
  ModuleBytes(blxsim::BlxSim& sim, int extension) : m_sim(sim), m_extension(extension) {}
  std::vector<std::uint8_t> Read(blxsim::Area area, std::uint32_t word, std::size_t bytes) const {
    std::vector<std::uint8_t> out;
    m_sim.withController([&](blxsim::BlxController& c) {
      if (blxsim::BlxModule* m = c.module(0, m_extension)) out = m->read(area, word, bytes);
    });
    return out;
  }

 private:
  blxsim::BlxSim& m_sim;
  int m_extension;
};

inline std::string Hex(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  char two[4];
  for (std::uint8_t b : bytes) {
    std::snprintf(two, sizeof two, "%s%02X", out.empty() ? "" : " ", b);
    out += two;
  }
  return out;
}

// The modules the download reaches: the one at extension 1 keeps the item
// set, the group list and the sequence; the one at extension 3 (first in
// the project's module list) keeps the BACnet object map.
struct Modules {
  ModuleBytes pump;     // extension 1
  ModuleBytes chiller;  // extension 3
  const ModuleBytes& At(int extension) const { return extension == 3 ? chiller : pump; }
};

// Where a group list's groups, commands and packets stand in its image in
// the group-list area (from offset 0): the length word, the 36-byte head,
// then each group's 42-byte head, its 20-byte commands, its TX and then RX
// packets (36-byte head whose last word counts the item bytes after it).
struct GroupImage {
  struct Group {
    std::string name;
    std::size_t at = 0;  // byte offset of its head in the area
    int commands = 0;
    std::vector<std::size_t> tx, rx;  // byte offsets of the packet heads
  };
  std::vector<Group> groups;
  std::vector<std::uint8_t> bytes;  // the whole image
};

inline std::string TextAt(const std::vector<std::uint8_t>& bytes, std::size_t at, std::size_t width) {
  std::string out;
  for (std::size_t i = at; i < at + width && i < bytes.size() && bytes[i]; ++i) out += static_cast<char>(bytes[i]);
  return out;
}

inline unsigned Be16(const std::vector<std::uint8_t>& bytes, std::size_t at) {
  return at + 1 < bytes.size() ? (bytes[at] << 8) | bytes[at + 1] : 0;
}

inline GroupImage ReadGroupImage(const ModuleBytes& module) {
  GroupImage image;
  const std::vector<std::uint8_t> head = module.Read(blxsim::Area::Groups, 0, 4);
  if (head.size() < 4) return image;
  const std::size_t length = (std::size_t{head[0]} << 24 | head[1] << 16 | head[2] << 8 | head[3]) + 4;
  if (length < 40 || length > 30720) return image;
  image.bytes = module.Read(blxsim::Area::Groups, 0, length);
  const std::vector<std::uint8_t>& bytes = image.bytes;
  const unsigned count = Be16(bytes, 38);
  std::size_t at = 40;
  for (unsigned g = 0; g < count && at + 42 <= bytes.size(); ++g) {
    GroupImage::Group group;
    group.at = at;
    group.name = TextAt(bytes, at + 2, 32);
    group.commands = static_cast<int>(Be16(bytes, at + 36));
    const unsigned tx = Be16(bytes, at + 38), rx = Be16(bytes, at + 40);
    at += 42 + 20 * static_cast<std::size_t>(group.commands);
    for (unsigned p = 0; p < tx + rx && at + 36 <= bytes.size(); ++p) {
      (p < tx ? group.tx : group.rx).push_back(at);
      at += 36 + Be16(bytes, at + 34);
    }
    image.groups.push_back(group);
  }
  return image;
}

// One field's expected bytes at one place of a module area.
struct Place {
  blxsim::Area area;
  std::size_t byte;  // from the area's word 0
  std::vector<std::uint8_t> bytes;
  int extension = 1;  // the module's
};

inline std::vector<std::uint8_t> TextBytes(const std::string& text, std::size_t width) {
  std::vector<std::uint8_t> out(text.begin(), text.end());
  out.resize(width, 0);
  return out;
}
inline std::vector<std::uint8_t> Word(unsigned long value) {
  return {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}
inline std::vector<std::uint8_t> Long(unsigned long value) {
  return {static_cast<std::uint8_t>(value >> 24), static_cast<std::uint8_t>(value >> 16),
          static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
}
inline bool Number(const std::string& text, int base, unsigned long* value) {
  if (text.empty() || text.size() > 10) return false;
  std::size_t used = 0;
  try {
    *value = std::stoul(text, &used, base);
  } catch (...) {
    return false;
  }
  return used == text.size();
}

// The code an item's data type text stands for, whatever its device: a
// controller's register letter, a Modbus function or the six-digit form;
// -1 for another text.
inline int DataTypeCode(const std::string& text) {
  int code = -1;
  for (const auto& [start, value] : std::vector<std::pair<std::string, int>>{
           {"(0x01)", 1}, {"(0x03)", 1}, {"(0x05)", 1}, {"(0x06)", 1}, {"MODBUS 6 Digit", 2}, {"(0x02)", 3},
           {"(0x04)", 3}, {"M", 0}, {"D", 0}, {"Y", 1}, {"X", 2}})
    if (text.rfind(start, 0) == 0 && (start.size() > 1 || text.size() == 1)) code = value;
  return code;
}

// An item's address digit and slave address (a word) as its editor's text
// is read for the data type code: a controller's register in decimal (code
// 0); a six-digit address whose first digit is the address digit and whose
// five others count from 1, or five digits counting from 1 with digit 0
// (code 2); hexadecimal otherwise. False for a text that is no such number.
inline bool SlaveAddressBytes(const std::string& text, int code, std::vector<std::uint8_t>* bytes) {
  unsigned long digit = 0, address = 0;
  if (code == 0) {
    if (!Number(text, 10, &address)) return false;
  } else if (code == 2) {
    const bool six = text.size() > 5;
    if ((six && !Number(text.substr(0, 1), 10, &digit)) || !Number(six ? text.substr(1, 5) : text, 10, &address))
      return false;
    address -= 1;
  } else if (code == 1 || code == 3) {
    if (!Number(text, 16, &address)) return false;
  } else {
    return false;
  }
  *bytes = {static_cast<std::uint8_t>(digit), static_cast<std::uint8_t>(address >> 8),
            static_cast<std::uint8_t>(address)};
  return true;
}

// The module's item tables of the set bound to COM1: table t at word
// 0x1000 (t + 1), its rows from 19 words on, 10 bytes each; the
// descriptions of table t in the text area from word 0x1800 + 0x1000 t: a
// byte length, then each row's length byte and characters.
constexpr std::uint32_t TableWord(int t) { return 0x1000u * static_cast<std::uint32_t>(t + 1); }
constexpr std::uint32_t DescriptionWord(int t) { return 0x1800u + 0x1000u * static_cast<std::uint32_t>(t); }

// The index of text in a drop-down's entries, or -1.
inline int Entry(const std::string& text, const std::vector<std::string>& entries) {
  for (std::size_t i = 0; i < entries.size(); ++i)
    if (entries[i] == text) return static_cast<int>(i);
  return -1;
}
inline std::string PeerOf(const std::map<std::string, std::string>& peers, int id) {
  auto it = peers.find(std::to_string(id));
  return it == peers.end() ? std::string() : it->second;
}

// The packet a packet list's row shows (the packets of the group that has
// them), as the byte offset of its head in the group image, or 0.
inline std::size_t PacketAt(const GroupImage& image, bool tx, int row) {
  for (const GroupImage::Group& group : image.groups) {
    const std::vector<std::size_t>& packets = tx ? group.tx : group.rx;
    if (row >= 0 && row < static_cast<int>(packets.size())) return packets[static_cast<std::size_t>(row)];
  }
  return 0;
}

// The bytes a code constant's names stand for ("STX + ETX"): a name's
// place in the control characters' list, DEL 127. False for another name.
inline bool ControlCharacters(const std::string& names, std::vector<std::uint8_t>* bytes) {
  static const std::vector<std::string> kNames = {
      "NULL", "SOH", "STX", "ETX", "EOT", "ENQ", "ACK", "BEL", "BS",  "HT",  "LF",  "VT",  "FF",  "CR",  "SO", "SI",
      "DLE",  "DC1", "DC2", "DC3", "DC4", "NAK", "SYN", "ETB", "CAN", "EM",  "SUB", "ESC", "FS",  "GS",  "RS", "US"};
  bytes->clear();
  std::size_t from = 0;
  while (from < names.size()) {
    const std::size_t plus = names.find(" + ", from);
    const std::string name = names.substr(from, plus == std::string::npos ? std::string::npos : plus - from);
    const int index = name == "DEL" ? 127 : Entry(name, kNames);
    if (index < 0) return false;
    bytes->push_back(static_cast<std::uint8_t>(index));
    from = plus == std::string::npos ? names.size() : plus + 3;
  }
  return true;
}

// The byte offset of a packet's segment in the group image (after the
// packet's 36-byte head, each segment its class, format byte, data length
// word and data), or 0 when the packet holds fewer.
inline std::size_t SegmentAt(const GroupImage& image, std::size_t packet, int segment) {
  const std::size_t end = packet + 36 + Be16(image.bytes, packet + 34);
  std::size_t at = packet + 36;
  for (int i = 0; i < segment && at + 4 <= end; ++i) at += 4 + Be16(image.bytes, at + 2);
  return at + 4 <= end && end <= image.bytes.size() ? at : 0;
}

// The expected bytes of a segment form's field at the segment's place:
// the format byte a choice makes (with the form's other choices), or the
// data a typed value makes. False for a field the segment does not keep.
inline bool SegmentPlace(const ContractField& f, const std::map<std::string, std::string>& peers, std::size_t at,
                         Place* place) {
  using blxsim::Area;
  unsigned long n = 0;
  const bool number = Number(f.value, 10, &n);
  const std::string& form = f.form;
  auto byteAt = [&](std::size_t offset, int value) {
    if (value < 0 || value > 255) return false;
    *place = {Area::Groups, at + offset, {static_cast<std::uint8_t>(value)}};
    return true;
  };
  if (form == "Length Edit") {
    // The format byte: size choice + 1 in the high four bits, format choice + 1 in the low.
    const int size = Entry(PeerOf(peers, 1663), {"1 Byte", "2 Bytes"});
    const int format = Entry(PeerOf(peers, 1667), {"Hex", "ASCII"});
    if ((f.id == 1663 || f.id == 1667) && size >= 0 && format >= 0) return byteAt(1, (size + 1) << 4 | (format + 1));
    if (f.id == 1664 && number && size >= 0) {
      *place = {Area::Groups, at + 4, size == 0 ? std::vector<std::uint8_t>{static_cast<std::uint8_t>(n)} : Word(n)};
      return true;
    }
    return false;
  }
  if (form == "Checksum Edit") {
    const int kind = Entry(PeerOf(peers, 1663), {"LRC", "LRC 2's", "CRC-CCITT", "CRC-16", "SUM (1Byte)",
                                                  "SUM (2Bytes)", "SUM 1's (1Byte)", "SUM 1's (2Bytes)",
                                                  "SUM 2's (1Byte)", "SUM 2's (2Bytes)"});
    const int format = Entry(PeerOf(peers, 1667), {"Hex", "ASCII"});
    const std::string reverse = PeerOf(peers, 1665);
    if ((f.id == 1663 || f.id == 1667 || f.id == 1665) && kind >= 0 && format >= 0 && !reverse.empty())
      return byteAt(1, (kind + 1) << 4 | (format + 1 + (reverse == "1" ? 2 : 0)));
    if (f.id == 1664 && number) {  // the initial value after the covered range
      *place = {Area::Groups, at + 6, Word(n)};
      return true;
    }
    return false;
  }
  if (form == "Message Constant" || form == "Address Constant") {
    const int format = Entry(PeerOf(peers, 1663), {"Hex", "ASCII", "Code"});
    if (f.id == 1663 && format >= 0) return byteAt(1, format + 1);
    if (f.id != 1666 || format < 0) return false;
    // The data length word, then the bytes: two hex digits each, the
    // characters, or the control characters the names joined by " + " stand for.
    std::vector<std::uint8_t> data;
    if (format == 2) {
      if (!ControlCharacters(f.value, &data)) return false;
    } else if (format == 0) {
      if (f.value.size() % 2) return false;
      for (std::size_t i = 0; i < f.value.size(); i += 2) {
        unsigned long b = 0;
        if (!Number(f.value.substr(i, 2), 16, &b)) return false;
        data.push_back(static_cast<std::uint8_t>(b));
      }
    } else {
      data.assign(f.value.begin(), f.value.end());
    }
    std::vector<std::uint8_t> bytes = Word(data.size());
    bytes.insert(bytes.end(), data.begin(), data.end());
    *place = {Area::Groups, at + 2, bytes};
    return true;
  }
  if (form == "Message Variable" || form == "Address Variable") {
    const int format = Entry(PeerOf(peers, 1702), {"Null", "Hex", "ASCII"});
    const std::string reverse = PeerOf(peers, 1704);
    if ((f.id == 1702 || f.id == 1704) && format >= 0 && !reverse.empty())
      return byteAt(1, format + (reverse == "1" ? 3 : 0));
    // A source code: the function and its mapping register.
    const std::vector<std::string> read = {"Base + Offset", "I1", "I2", "O1", "O2", "D Register"};
    const std::vector<std::string> write = {"Base + Offset", "I1", "I2", "D Register"};
    auto code = [&](int function, int reg) {
      std::string fn = PeerOf(peers, function);
      // A TX variable's one function is offered as a drop-down of one entry
      // that is nothing to pick.
      if (fn.empty() && function == 1705) fn = "Read R()";
      if (fn == "Constant") return 1;
      if (fn == "*") return 13;
      const int r = Entry(PeerOf(peers, reg), fn == "Write W()" ? write : read);
      if (r < 0) return -1;
      return fn == "Write W()" ? 9 + r : fn == "Read R()" ? 2 + r : -1;
    };
    if (f.id == 1705 || f.id == 1706) return byteAt(4, code(1705, 1706));
    if (f.id == 1710 || f.id == 1711) return byteAt(4 + 7, code(1710, 1711));
    const std::map<int, std::size_t> words = {{1707, 1}, {1712, 8}, {1713, 12}};
    auto word = words.find(f.id);
    if (word == words.end() || !number) return false;
    *place = {Area::Groups, at + 4 + word->second, Word(n)};
    return true;
  }
  return false;
}

// A BACnet object form's field at its row of the map the module keeps in
// its data area (a 32-byte name and the row count from word 0x9800, the
// 16-byte rows from word 0x9811: object type, register type, BLX address,
// PLC address, length), the description in its text area (from word
// 0xA000: a byte length, then each row's length byte and characters).
inline bool ObjectPlace(const ContractField& f, const ModuleBytes& module, Place* place, std::string* why) {
  using blxsim::Area;
  const std::vector<std::uint8_t> head = module.Read(Area::Data, 0x9800 + 16, 2);
  if (f.innerRow >= static_cast<int>(Be16(head, 0))) {
    *why = "no object row " + std::to_string(f.innerRow) + " in the module's map (it holds " +
           std::to_string(Be16(head, 0)) + ")";
    return false;
  }
  const std::size_t row = 2 * std::size_t{0x9811} + 16 * static_cast<std::size_t>(f.innerRow);
  unsigned long n = 0;
  if (f.id == 2450 || f.id == 2453) {
    const int index = Entry(f.value, f.id == 2450 ? std::vector<std::string>{"AV", "BV"} : std::vector<std::string>{"D", "M"});
    if (index < 0) return false;
    *place = {Area::Data, row + (f.id == 2450 ? 0 : 1), {static_cast<std::uint8_t>(index)}, 3};
    return true;
  }
  const std::map<int, std::size_t> words = {{2451, 2}, {2454, 4}, {2452, 6}};
  if (auto word = words.find(f.id); word != words.end() && Number(f.value, 10, &n)) {
    *place = {Area::Data, row + word->second, Word(n), 3};
    return true;
  }
  if (f.id == 2455) {
    const std::vector<std::uint8_t> length = module.Read(Area::Text, 0xA000, 2);
    const std::vector<std::uint8_t> bytes = module.Read(Area::Text, 0xA000, 2 + Be16(length, 0));
    std::size_t at = 2;
    for (int r = 0; r < f.innerRow && at < bytes.size(); ++r) at += 1 + bytes[at];
    std::vector<std::uint8_t> expected = {static_cast<std::uint8_t>(f.value.size())};
    expected.insert(expected.end(), f.value.begin(), f.value.end());
    *place = {Area::Text, 2 * std::size_t{0xA000} + at, expected, 3};
    return true;
  }
  return false;
}

// The place of a field typed into one of the forms the demo project's
// download carries to the modules (the module at extension 1 with COM1 on
// MODBUS and COM2 on UD Link; the item set on COM1, the sequence on COM2,
// the group list on the module; the first module of the list at extension
// 3 with its BACnet map), or false for a field that goes nowhere on a
// module (NotKeptReason says why) or whose place could not be found (why
// says so).
inline bool PlaceOf(const ContractField& f, const Modules& modules, const std::map<std::string, std::string>& peers,
                    Place* place, std::string* why) {
  using blxsim::Area;
  const ModuleBytes& module = modules.pump;
  unsigned long n = 0;
  const bool number = Number(f.value, 10, &n);
  const std::string& form = f.form;
  // A form opened from a row of a form's own list.
  if (f.innerRow >= 0) {
    if (form == "BACnet Object Edit" && f.row == 0)
      return ObjectPlace(f, modules.chiller, place, why);
    if (f.node != "TX Packet" && f.node != "RX Packet") return false;
    const GroupImage image = ReadGroupImage(module);
    const std::size_t packet = PacketAt(image, f.node == "TX Packet", f.row);
    const std::size_t at = packet ? SegmentAt(image, packet, f.innerRow) : 0;
    if (!at) {
      *why = "no segment " + std::to_string(f.innerRow) + " in " + f.node + " " + std::to_string(f.row) +
             " of the module's group list";
      return false;
    }
    return SegmentPlace(f, peers, at, place);
  }
  if (form == "BLX Edit" && (f.row == 0 || f.row == 1)) {
    // The module list's rows: "Chiller" at extension 3, then "Pump" at 1.
    const int extension = f.row == 0 ? 3 : 1;
    if (f.id == 1902) {
      *place = {Area::Data, 180, TextBytes(f.value, 32), extension};
      return true;
    }
    // Register mapping: I1, I2, O1, O2 at words 32, 34, 38, 40, each
    // followed by its quantity.
    const std::uint32_t words[] = {32, 34, 38, 40};
    if (f.id >= 1770 && f.id <= 1777 && number) {
      const std::uint32_t word = words[(f.id - 1770) % 4] + (f.id >= 1774 ? 1 : 0);
      *place = {Area::Data, 2 * word, Word(n), extension};
      return true;
    }
    if (f.id == 1911 && number) {
      *place = {Area::Data, 216, Long(n), extension};
      return true;
    }
  }
  if (form == "Edit" && f.id == 1902 && f.row == 0) {
    if (f.node == "MODBUS Advance") {
      *place = {Area::Text, 2 * 0x1000, TextBytes(f.value, 32)};
      return true;
    }
    if (f.node == "Sequence List") {  // after the entry count
      *place = {Area::Data, 2 * 0xD800 + 2, TextBytes(f.value, 32)};
      return true;
    }
    if (f.node == "Group List") {  // after the length word
      *place = {Area::Groups, 4, TextBytes(f.value, 32)};
      return true;
    }
  }
  if (form == "Communication Status" && f.id == 1871 && number && f.row >= 0 && f.row < 4) {
    *place = {Area::Data, 2 * TableWord(f.row) + 2, Word(n)};
    return true;
  }
  if ((form == "Parameter Edit" || form == "Conversion Format") && (f.node == "Read" || f.node == "Write")) {
    const int t = (f.node == "Write" ? 2 : 0) + f.list;
    const std::size_t row = 2 * (TableWord(t) + 19) + 10 * static_cast<std::size_t>(f.row);
    if (form == "Conversion Format" && f.id >= 2150 && f.id <= 2158) {
      // The flags byte: the control's bit set or clear, the others as read.
      // Bit 0 "Signed" and bit 1 "Double Word" are radio pairs (each of a
      // pair shows the choice made); the boxes are bits 2 to 6.
      const std::vector<std::uint8_t> now = module.Read(Area::Data, static_cast<std::uint32_t>(row / 2), 2);
      if (now.empty()) return false;
      const int index = f.id <= 2151 ? 0 : f.id <= 2153 ? 1 : f.id - 2154 + 2;
      const bool set = index == 0 ? f.value == "Signed" : index == 1 ? f.value == "Double Word" : f.value == "1";
      const std::uint8_t bit = static_cast<std::uint8_t>(1u << index);
      *place = {Area::Data, row, {static_cast<std::uint8_t>(set ? (now[0] | bit) : (now[0] & ~bit))}};
      return true;
    }
    // The row's device type and data type code, each a byte per row after
    // the table's rows (from words 1427 and 1299 of the table); a data
    // type's text tells its code whatever the device.
    if (form == "Parameter Edit" && f.id == 1868) {
      const int device = Entry(f.value, {"MODBUS Device", "WG/QB/ZD", "NZ/RZ/FQ", "GJ/GJ7/GJ7R/TJ", "WG7/QB7/NZ7/RZ7",
                                         "ZD7", "GJ8/GJ8R/TJ7/YN", "OrunelCPU7XX Series", "Orunel62BLX-7Q"});
      if (device < 0) return false;
      *place = {Area::Data, 2 * (TableWord(t) + 1427) + static_cast<std::size_t>(f.row), {static_cast<std::uint8_t>(device)}};
      return true;
    }
    if (form == "Parameter Edit" && f.id == 1879) {
      const int code = DataTypeCode(f.value);
      if (code < 0) return false;
      *place = {Area::Data, 2 * (TableWord(t) + 1299) + static_cast<std::size_t>(f.row), {static_cast<std::uint8_t>(code)}};
      return true;
    }
    if (f.id == 1861 && number) {
      *place = {Area::Data, row + 2, {static_cast<std::uint8_t>(n)}};
      return true;
    }
    if (f.id == 1870 && number) {
      *place = {Area::Data, row + 1, {static_cast<std::uint8_t>(n)}};
      return true;
    }
    if (f.id == 1862 && number) {
      *place = {Area::Data, row + 6, Word(n)};
      return true;
    }
    // The slave address with the digit in front of it (bytes 3 to 5 of the row).
    if (f.id == 1869) {
      std::vector<std::uint8_t> bytes;
      // A controller in a word table (an Orunel one in a bit table too) has
      // one data type, its register letter: the form then has no drop-down
      // to pick it with.
      const std::string dataType = PeerOf(peers, 1879);
      const int code = dataType.empty() && PeerOf(peers, 1868) != "MODBUS Device" ? 0 : DataTypeCode(dataType);
      if (!SlaveAddressBytes(f.value, code, &bytes)) return false;
      *place = {Area::Data, row + 3, bytes};
      return true;
    }
    if (f.id == 1872) {
      const std::uint32_t word = DescriptionWord(t);
      const std::vector<std::uint8_t> head = module.Read(Area::Text, word, 2);
      const std::size_t length = Be16(head, 0);
      const std::vector<std::uint8_t> bytes = module.Read(Area::Text, word, 2 + length);
      std::size_t at = 2;
      for (int r = 0; r < f.row && at < bytes.size(); ++r) at += 1 + bytes[at];
      std::vector<std::uint8_t> expected = {static_cast<std::uint8_t>(f.value.size())};
      expected.insert(expected.end(), f.value.begin(), f.value.end());
      *place = {Area::Text, 2 * word + at, expected};
      return true;
    }
  }
  if (form == "Group Edit" || form == "Command Edit" || form == "Packet Edit") {
    const GroupImage image = ReadGroupImage(module);
    if (form == "Group Edit" && f.row >= 0 && static_cast<std::size_t>(f.row) < image.groups.size()) {
      const std::size_t at = image.groups[static_cast<std::size_t>(f.row)].at;
      if (f.id == 1550 && number) *place = {Area::Groups, at, Word(n)};
      else if (f.id == 1551) *place = {Area::Groups, at + 2, TextBytes(f.value, 32)};
      else return false;
      return true;
    }
    if (form == "Command Edit") {
      // Retry, repeat (bytes 3, 4), success and fail goto, send wait and
      // timeout (words at 12, 14, 16, 18) of the command in its group.
      const std::map<int, std::pair<std::size_t, bool>> fields = {
          {1602, {3, false}}, {1603, {4, false}}, {1610, {12, true}},
          {1612, {14, true}}, {1613, {16, true}}, {1614, {18, true}}};
      auto it = fields.find(f.id);
      for (const GroupImage::Group& group : image.groups) {
        if (group.name != f.node || f.row >= group.commands) continue;
        const std::size_t command = group.at + 42 + 20 * static_cast<std::size_t>(f.row);
        // The choices: its type (byte 2), its success and fail actions (10,
        // 11) and its packets (words at 6 and 8: the 1-based place among
        // the group's TX or RX packets, 0 where its type has none).
        const std::string type = PeerOf(peers, 1601);
        if (f.id == 1601 || f.id == 1609 || f.id == 1611) {
          const int code = f.id == 1601   ? Entry(f.value, {"Send", "Receive", "Send & Receive"})
                           : f.id == 1609 ? Entry(f.value, {"Next", "Goto", "End"})
                                          : Entry(f.value, {"Next", "Goto", "Abort"});
          if (code < 0) return false;
          *place = {Area::Groups, command + (f.id == 1601 ? 2 : f.id == 1609 ? 10 : 11),
                    {static_cast<std::uint8_t>(code)}};
          return true;
        }
        if (f.id == 1605 || f.id == 1607) {
          const bool send = f.id == 1605;
          const std::vector<std::size_t>& packets = send ? group.tx : group.rx;
          unsigned long number1 = 0;
          if (type != (send ? "Receive" : "Send"))
            for (std::size_t p = 0; p < packets.size(); ++p)
              if (!f.value.empty() && TextAt(image.bytes, packets[p], 32) == f.value) number1 = p + 1;
          *place = {Area::Groups, command + (send ? 6 : 8), Word(number1)};
          return true;
        }
        if (it == fields.end() || !number) return false;
        const std::size_t at = command + it->second.first;
        *place = {Area::Groups, at,
                  it->second.second ? Word(n) : std::vector<std::uint8_t>{static_cast<std::uint8_t>(n)}};
        return true;
      }
      *why = "no group named \"" + f.node + "\" with that command in the module's group list";
      return false;
    }
    if (form == "Packet Edit" && (f.id == 1692 || f.id == 1693) && number) {
      // The segments a checksum covers, from and to (the numbers beside the
      // up-down buttons): data bytes 0 and 1 of its segment (the first
      // checksum's; OK gives every checksum the same).
      const std::size_t packet = PacketAt(image, f.node == "TX Packet", f.row);
      for (int i = 0; packet; ++i) {
        const std::size_t at = SegmentAt(image, packet, i);
        if (!at) break;
        if (image.bytes[at] != 6) continue;
        *place = {Area::Groups, at + 4 + (f.id == 1692 ? 0 : 1), {static_cast<std::uint8_t>(n)}};
        return true;
      }
      return false;
    }
    if (form == "Packet Edit" && f.id == 1651) {
      // The packet lists show the packets of the group that has them.
      const bool tx = f.node == "TX Packet";
      for (const GroupImage::Group& group : image.groups) {
        const std::vector<std::size_t>& packets = tx ? group.tx : group.rx;
        if (f.row < static_cast<int>(packets.size())) {
          *place = {Area::Groups, packets[static_cast<std::size_t>(f.row)], TextBytes(f.value, 32)};
          return true;
        }
      }
      *why = "no " + f.node + " " + std::to_string(f.row) + " in the module's group list";
      return false;
    }
  }
  return false;
}

// Why a module does not keep what a field holds, for the fields of the
// forms that download to a module whose values no image carries; empty for
// any other field.
inline std::string NotKeptReason(const ContractField& f) {
  static const std::string kBinding =
      "its binding: it chooses the module (and port) the download writes to, and no image written there holds it";
  // A packet with a checksum has the range followed there.
  static const std::string kNoChecksum = "the segments a checksum covers: its packet has no checksum segment to keep them";
  static const std::map<std::pair<std::string, int>, std::string> kReasons = {
      {{"Edit", 1906}, kBinding},
      {{"Edit", 1904}, kBinding},
      {{"Edit", 1901}, kBinding},
      {{"Edit", 1908}, "a sequence's group list, by name: the sequence's image holds its name and its groups' ids only"},
      {{"BLX Edit", 1906}, kBinding},
      {{"BLX Edit", 1904}, kBinding},
      {{"BLX Edit", 10080},
       "the module's model, kept in the project (for the data types its items offer): the module's parameter block, "
       "all that is written to it, does not hold it"},
      {{"BLX Edit", 10079},
       "the module's firmware version, kept in the project (for the data types its items offer): the module's "
       "parameter block, all that is written to it, does not hold it"},
      {{"Packet Edit", 1692}, kNoChecksum},
      {{"Packet Edit", 1693}, kNoChecksum},
      {{"Message Constant", 1669},
       "the control character Add appends next: the segment keeps the bytes appended, not the choice"},
  };
  auto it = kReasons.find({f.form, f.id});
  return it == kReasons.end() ? std::string() : it->second;
}

// Each field's value found at its place, or a failure line; followed counts
// the fields whose place is known, by form; notFollowed names the fields a
// module does not keep, with the reason. A field with neither fails: what
// it holds has to be followed or said to go nowhere.
inline std::vector<std::string> FollowToModule(const std::vector<ContractField>& fields, const Modules& modules,
                                               std::map<std::string, int>* followed,
                                               std::vector<std::string>* notFollowed) {
  std::vector<std::string> failures;
  // Peers: the other fields of the same form, by id (the data type a slave
  // address is read in).
  std::map<std::string, std::map<std::string, std::string>> peers;
  for (const ContractField& f : fields) peers[f.key.substr(0, f.key.rfind('|'))][std::to_string(f.id)] = f.value;
  for (const ContractField& f : fields) {
    Place place{};
    std::string why;
    if (!PlaceOf(f, modules, peers[f.key.substr(0, f.key.rfind('|'))], &place, &why)) {
      const std::string reason = why.empty() ? NotKeptReason(f) : std::string();
      if (!reason.empty()) notFollowed->push_back(f.form + " " + std::to_string(f.id) + " " + f.key + ": " + reason);
      else
        failures.push_back(f.form + " field " + std::to_string(f.id) + " (" + f.key + ") \"" + f.value + "\": " +
                           (why.empty() ? "neither its place on a module nor why the module does not keep it is known" : why));
      continue;
    }
    ++(*followed)[f.form];
    const std::vector<std::uint8_t> got =
        modules.At(place.extension).Read(place.area, static_cast<std::uint32_t>(place.byte / 2), place.byte % 2 + place.bytes.size() + 1);
    const std::vector<std::uint8_t> at(got.begin() + static_cast<long>(std::min(got.size(), place.byte % 2)),
                                       got.begin() + static_cast<long>(std::min(got.size(), place.byte % 2 + place.bytes.size())));
    if (at != place.bytes)
      failures.push_back(f.form + " field " + std::to_string(f.id) + " (" + f.key + ") holds \"" + f.value +
                         "\" in the project, but the module's (extension " + std::to_string(place.extension) + ") " +
                         blxsim::areaName(place.area) + " bytes at " +
                         std::to_string(place.byte) + " are " + Hex(at) + ", not " + Hex(place.bytes));
  }
  return failures;
}

}  // namespace blxprog
