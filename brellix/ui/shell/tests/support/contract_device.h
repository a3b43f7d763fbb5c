// What Brellix's input contract typed, followed on to the module: the
// contract's report read back (each form field's record, window id and the
// value it showed once the project was opened again), and the bytes a
// Kesto module at extension 1 holds after the project's download, read from
// blxsim's module areas at the places the record images are written to.
// A value in the project that the module does not hold where it belongs is
// a failure naming the field and the bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <functional>
#include <map>
#include <regex>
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
};

// The report's fields that landed (last "landed" line of each), with their
// form, node, list, row and id from the report's notes (the last note of a
// place: the form as it was checked last).
inline std::vector<ContractField> ContractFields(const std::vector<std::string>& report) {
  struct Form {
    std::string title, node;
    int list = -1, row = -1;
  };
  std::map<std::string, Form> forms;  // by form name (a cell, or "<cell> > <button>")
  std::map<std::string, int> ids;
  std::map<std::string, std::string> shown;
  std::vector<std::string> order;
  const std::regex cellForm(R"re(^note (node \d+ list (\d+) cell (\d+)\.\d+) is node \d+ (.*) list \d+ cell \d+\.\d+, form (.*)$)re");
  const std::regex innerForm(R"re(^note ((node \d+ list \d+ cell \d+\.\d+) > .*) is form (.*)$)re");
  const std::regex field(R"re(^note field (.*\|\S+) id (-?\d+)$)re");
  const std::regex landed(R"re(^landed \S+ (.*\|\S+): expected ".*" shown "(.*)" (ok|refused|FAIL)$)re");
  std::smatch m;
  for (const std::string& line : report) {
    if (std::regex_search(line, m, cellForm)) {
      forms[m[1]] = {m[5], m[4], std::stoi(m[2]), std::stoi(m[3])};
    } else if (std::regex_search(line, m, innerForm)) {
      Form inner = forms[m[2]];
      inner.title = m[3];
      forms[m[1]] = inner;
    } else if (std::regex_search(line, m, field)) {
      ids[m[1]] = std::stoi(m[2]);
    } else if (std::regex_search(line, m, landed)) {
      if (!shown.count(m[1])) order.push_back(m[1]);
      shown[m[1]] = m[2];
    }
  }
  std::vector<ContractField> out;
  for (const std::string& key : order) {
    const std::string name = key.substr(0, key.rfind('|'));
    auto form = forms.find(name);
    auto id = ids.find(key);
    if (form == forms.end() || id == ids.end()) continue;
    out.push_back({key, form->second.title, form->second.node, form->second.list, form->second.row, id->second,
                   shown[key]});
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
  const std::vector<std::uint8_t> bytes = module.Read(blxsim::Area::Groups, 0, length);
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

// The module's item tables of the set bound to COM1: table t at word
// 0x1000 (t + 1), its rows from 19 words on, 10 bytes each; the
// descriptions of table t in the text area from word 0x1800 + 0x1000 t: a
// byte length, then each row's length byte and characters.
constexpr std::uint32_t TableWord(int t) { return 0x1000u * static_cast<std::uint32_t>(t + 1); }
constexpr std::uint32_t DescriptionWord(int t) { return 0x1800u + 0x1000u * static_cast<std::uint32_t>(t); }

// The place of a field typed into one of the forms the demo project's
// download carries to the module (the module at extension 1 with COM1 on
// MODBUS and COM2 on UD Link; the item set on COM1, the sequence on COM2,
// the group list on the module), or false for a field that goes nowhere
// on the module (a name kept in the project only, a binding, a choice).
inline bool PlaceOf(const ContractField& f, const ModuleBytes& module, const std::map<std::string, std::string>& peers,
                    Place* place, std::string* why) {
  using blxsim::Area;
  unsigned long n = 0;
  const bool number = Number(f.value, 10, &n);
  const std::string& form = f.form;
  if (form == "BLX Edit" && f.row == 0) {
    if (f.id == 1902) {
      *place = {Area::Data, 180, TextBytes(f.value, 32)};
      return true;
    }
    // Register mapping: I1, I2, O1, O2 at words 32, 34, 38, 40, each
    // followed by its quantity.
    const std::uint32_t words[] = {32, 34, 38, 40};
    if (f.id >= 1770 && f.id <= 1777 && number) {
      const std::uint32_t word = words[(f.id - 1770) % 4] + (f.id >= 1774 ? 1 : 0);
      *place = {Area::Data, 2 * word, Word(n)};
      return true;
    }
    if (f.id == 1911 && number) {
      *place = {Area::Data, 216, Long(n)};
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
    if (form == "Conversion Format" && f.id >= 2154 && f.id <= 2158) {
      // The flags byte: the box's bit (2 to 6) set or clear; the others as read.
      const std::vector<std::uint8_t> now = module.Read(Area::Data, static_cast<std::uint32_t>(row / 2), 2);
      if (now.empty()) return false;
      const std::uint8_t bit = static_cast<std::uint8_t>(1u << (f.id - 2154 + 2));
      *place = {Area::Data, row, {static_cast<std::uint8_t>(f.value == "1" ? (now[0] | bit) : (now[0] & ~bit))}};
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
    // A Modbus slave's address is hexadecimal (data codes 1 and 3, shown
    // with their function codes); a six-digit one and a controller's are not.
    auto dataType = peers.find("1879");
    if (f.id == 1869 && dataType != peers.end() && dataType->second.rfind("(0x", 0) == 0 &&
        Number(f.value, 16, &n)) {
      *place = {Area::Data, row + 4, Word(n)};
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
      if (it == fields.end() || !number) return false;
      for (const GroupImage::Group& group : image.groups) {
        if (group.name != f.node || f.row >= group.commands) continue;
        const std::size_t at = group.at + 42 + 20 * static_cast<std::size_t>(f.row) + it->second.first;
        *place = {Area::Groups, at,
                  it->second.second ? Word(n) : std::vector<std::uint8_t>{static_cast<std::uint8_t>(n)}};
        return true;
      }
      *why = "no group named \"" + f.node + "\" with that command in the module's group list";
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

// Each field's value found at its place, or a failure line; followed counts
// the fields whose place is known, by form.
inline std::vector<std::string> FollowToModule(const std::vector<ContractField>& fields, const ModuleBytes& module,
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
    if (!PlaceOf(f, module, peers[f.key.substr(0, f.key.rfind('|'))], &place, &why)) {
      if (!why.empty()) failures.push_back(f.form + " field " + std::to_string(f.id) + " (" + f.key + ") \"" + f.value + "\": " + why);
      else notFollowed->push_back(f.form + " " + std::to_string(f.id) + " " + f.key);
      continue;
    }
    ++(*followed)[f.form];
    const std::vector<std::uint8_t> got =
        module.Read(place.area, static_cast<std::uint32_t>(place.byte / 2), place.byte % 2 + place.bytes.size() + 1);
    const std::vector<std::uint8_t> at(got.begin() + static_cast<long>(std::min(got.size(), place.byte % 2)),
                                       got.begin() + static_cast<long>(std::min(got.size(), place.byte % 2 + place.bytes.size())));
    if (at != place.bytes)
      failures.push_back(f.form + " field " + std::to_string(f.id) + " (" + f.key + ") holds \"" + f.value +
                         "\" in the project, but the module's " + blxsim::areaName(place.area) + " bytes at " +
                         std::to_string(place.byte) + " are " + Hex(at) + ", not " + Hex(place.bytes));
  }
  return failures;
}

}  // namespace blxprog
