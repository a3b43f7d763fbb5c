/*
 * Finds the first place where two lists of project items disagree and words it for a reader. Two
 * entry points walk the items, one pairing them by position and the other by title, and both hand
 * each pair's states to StateDifference. That splits the states into nodes and compares them byte
 * by byte, and NodeField turns the offset of the first differing byte into a named field with both
 * values. When either state does not split, raw bytes are compared instead. Nothing is kept
 * between calls, and nullopt means that no difference was found.
 */
#include "host/core/saved_project.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace qrv::host {
namespace {

constexpr std::size_t kFlagBytes = 4;
constexpr std::size_t kHeaderBytes = 36;
constexpr std::size_t kBlockStart = kFlagBytes + kHeaderBytes;
constexpr std::size_t kNameOffset = 4;
constexpr std::size_t kNameBytes = 32;

using Bytes = std::vector<std::uint8_t>;

// A state's nodes, each its flag, header and block 0; none for a module
// that stored nothing; nullopt when the bytes do not split into the count's
// nodes of equal size with a block 0.
std::optional<std::vector<Bytes>> Nodes(const Bytes& state) {
  std::vector<Bytes> nodes;
  if (state.empty()) return nodes;
  if (state.size() < 4) return std::nullopt;
  // Little-endian. The top byte is widened to unsigned before its shift, so a value of 0x80 or
  // more does not overflow int; the count then comes out negative and is refused below.
  const std::int32_t count = static_cast<std::int32_t>(state[0] | state[1] << 8 | state[2] << 16 |
                                                       static_cast<std::uint32_t>(state[3]) << 24);
  const std::size_t rest = state.size() - 4;
  // A zero count may have nothing behind it, and it has to return before the division by count.
  if (count < 0 || (count == 0 && rest != 0)) return std::nullopt;
  if (count == 0) return nodes;
  const std::size_t each = rest / static_cast<std::size_t>(count);
  // Two nodes in a state of 156 bytes: 152 bytes remain, 76 for each node, of which 40 are flag
  // and header and 36 are block 0. A share of 40 or less has no block 0 and is refused, which also
  // keeps the step of the loop below above zero.
  if (rest % static_cast<std::size_t>(count) != 0 || each <= kBlockStart) return std::nullopt;
  for (std::size_t at = 4; at < state.size(); at += each)
    nodes.emplace_back(state.begin() + static_cast<std::ptrdiff_t>(at),
                       state.begin() + static_cast<std::ptrdiff_t>(at + each));
  return nodes;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

std::string Hex(const Bytes& bytes, std::size_t from, std::size_t count) {
  std::string text;
  for (std::size_t i = from; i < from + count && i < bytes.size(); ++i) {
    // Room for the separating space, two digits and the terminating zero.
    char two[4];
    std::snprintf(two, sizeof two, text.empty() ? "%02X" : " %02X", bytes[i]);
    text += two;
  }
  return text;
}

// Text up to its first zero.
std::string Text(const Bytes& bytes, std::size_t from, std::size_t count) {
  // Stops at the field's end, the buffer's end or a zero, whichever comes first, so a name that
  // fills all its bytes needs no terminator.
  std::string text;
  for (std::size_t i = from; i < from + count && i < bytes.size() && bytes[i] != 0; ++i)
    text += static_cast<char>(bytes[i]);
  return text;
}

std::string NodeName(const Bytes& node) { return Text(node, kBlockStart + kNameOffset, kNameBytes); }

// The header's fields, as the devices' replies carry them.
struct HeaderField {
  std::size_t offset, width;
  const char* name;
};
// Offsets count from the header's start, not the node's. The rows cover all 36 bytes without gap
// or overlap, so every header byte finds exactly one field in NodeField; a gap would leave the
// field and both values empty.
constexpr HeaderField kHeaderFields[] = {
    {0, 2, "module type code"}, {2, 2, "version"},      {4, 4, "transaction id"},  {8, 2, "command / status"},
    {10, 6, "MAC address"},     {16, 2, "block id"},    {18, 2, "login state"},    {20, 4, "login code"},
    {24, 4, "reserved"},        {28, 2, "reserved"},    {30, 2, "device subtype"}, {32, 2, "firmware version"},
    {34, 2, "end word"},
};

std::string Range(const char* part, std::size_t from, std::size_t width) {
  return std::string(part) + (width == 1 ? " byte " + std::to_string(from)
                                         : " bytes " + std::to_string(from) + "-" + std::to_string(from + width - 1));
}

// The field of a node at its first differing byte, with both values.
ProjectDifference NodeField(const std::string& record, const Bytes& held, const Bytes& saved, std::size_t at) {
  // A difference at node byte 16 is header byte 12, inside the field at 10 of width 6: the record
  // says "header bytes 10-15 (MAC address)" and shows node bytes 14 to 19 of both sides.
  ProjectDifference d{record, "", "", ""};
  auto hex = [&](std::size_t from, std::size_t width) {
    d.held = Hex(held, from, width);
    d.saved = Hex(saved, from, width);
  };
  if (at < kFlagBytes) {
    d.field = "flag";
    hex(0, kFlagBytes);
  } else if (at < kBlockStart) {
    const std::size_t h = at - kFlagBytes;
    for (const HeaderField& f : kHeaderFields)
      if (h >= f.offset && h < f.offset + f.width) {
        d.field = Range("header", f.offset, f.width) + " (" + f.name + ")";
        hex(kFlagBytes + f.offset, f.width);
      }
  } else {
    const std::size_t b = at - kBlockStart;
    if (b < kNameOffset) {
      d.field = Range("block 0", 0, kNameOffset) + " (change mask)";
      hex(kBlockStart, kNameOffset);
    } else if (b < kNameOffset + kNameBytes) {
      d.field = Range("block 0", kNameOffset, kNameBytes) + " (name)";
      d.held = Quoted(Text(held, kBlockStart + kNameOffset, kNameBytes));
      d.saved = Quoted(Text(saved, kBlockStart + kNameOffset, kNameBytes));
      // Bytes behind the name's end: the texts alone would look the same.
      if (d.held == d.saved) hex(kBlockStart + kNameOffset, kNameBytes);
    } else if (b < kNameOffset + kNameBytes + 4) {
      d.field = Range("block 0", kNameOffset + kNameBytes, 4) + " (IP address)";
      hex(kBlockStart + kNameOffset + kNameBytes, 4);
    } else {
      // Past byte 39 the block's layout is not named here, so just the one differing byte is
      // shown.
      d.field = Range("block 0", b, 1);
      hex(at, 1);
    }
  }
  return d;
}

std::optional<std::size_t> FirstDifferentByte(const Bytes& a, const Bytes& b, std::size_t from) {
  for (std::size_t i = from; i < std::min(a.size(), b.size()); ++i)
    if (a[i] != b[i]) return i;
  // One is a prefix of the other from this start on: the first difference is where the shorter one
  // ends.
  if (a.size() != b.size()) return std::min(a.size(), b.size());
  return std::nullopt;
}

std::string ItemRecord(std::size_t index, const ProjectItem& item) {
  return "item " + std::to_string(index) + " " + Quoted(item.title);
}

std::string NodeCountText(const Bytes& state, std::size_t nodes) {
  return state.empty() ? "no state" : std::to_string(nodes);
}

// Two states of one module: node by node (from the node's byte from on:
// past the flag when flags do not count), else byte by byte.
std::optional<ProjectDifference> StateDifference(std::size_t index, const ProjectItem& held,
                                                 const ProjectItem& saved, std::size_t from) {
  const auto heldNodes = Nodes(held.state);
  const auto savedNodes = Nodes(saved.state);
  if (heldNodes && savedNodes) {
    // An empty state and a stored count of zero both give no nodes, so emptiness is compared as
    // well; the texts then read "no state" and "0".
    if (heldNodes->size() != savedNodes->size() || held.state.empty() != saved.state.empty())
      return ProjectDifference{ItemRecord(index, saved), "node count",
                               NodeCountText(held.state, heldNodes->size()),
                               NodeCountText(saved.state, savedNodes->size())};
    for (std::size_t n = 0; n < heldNodes->size(); ++n) {
      const Bytes& h = (*heldNodes)[n];
      const Bytes& s = (*savedNodes)[n];
      const std::string record = saved.title + " node " + std::to_string(n) + " " + Quoted(NodeName(h));
      // Sizes are settled before bytes, so NodeField gets nodes of equal length and both values
      // cover the same span.
      if (h.size() != s.size())
        return ProjectDifference{record, "size", std::to_string(h.size()) + " bytes",
                                 std::to_string(s.size()) + " bytes"};
      if (const auto at = FirstDifferentByte(h, s, from)) return NodeField(record, h, s, *at);
    }
    return std::nullopt;
  }
  // Without a node split the flags cannot be located, so this comparison starts at byte 0 whatever
  // the caller passed in from.
  if (const auto at = FirstDifferentByte(held.state, saved.state, 0)) {
    // Differing lengths are reported ahead of the byte found, even when that byte lies inside both
    // states.
    if (held.state.size() != saved.state.size())
      return ProjectDifference{ItemRecord(index, saved), "state length",
                               std::to_string(held.state.size()) + " bytes",
                               std::to_string(saved.state.size()) + " bytes"};
    return ProjectDifference{ItemRecord(index, saved), "state byte " + std::to_string(*at),
                             Hex(held.state, *at, 1), Hex(saved.state, *at, 1)};
  }
  return std::nullopt;
}

}  // namespace

std::optional<ProjectDifference> FirstProjectDifference(const std::vector<ProjectItem>& held,
                                                        const std::vector<ProjectItem>& saved) {
  // Equal counts are also what lets the loop index both lists with one i.
  if (held.size() != saved.size())
    return ProjectDifference{"the project", "item count", std::to_string(held.size()), std::to_string(saved.size())};
  for (std::size_t i = 0; i < held.size(); ++i) {
    const ProjectItem& h = held[i];
    const ProjectItem& s = saved[i];
    if (h.code != s.code) return ProjectDifference{ItemRecord(i, h), "module code", Quoted(h.code), Quoted(s.code)};
    if (h.title != s.title) return ProjectDifference{ItemRecord(i, h), "title", Quoted(h.title), Quoted(s.title)};
    if (auto difference = StateDifference(i, h, s, 0)) return difference;
  }
  return std::nullopt;
}

std::optional<ProjectDifference> FirstNodeNotOpened(const std::vector<ProjectItem>& held,
                                                    const std::vector<ProjectItem>& file) {
  for (std::size_t i = 0; i < file.size(); ++i) {
    const ProjectItem& f = file[i];
    // Looked up by title because other open modules may shift the positions.
    const auto open = std::find_if(held.begin(), held.end(), [&f](const ProjectItem& h) { return h.title == f.title; });
    if (open == held.end()) return ProjectDifference{ItemRecord(i, f), "module", "none open", Quoted(f.title)};
    // Starting at byte 4 of each node steps over its flag.
    if (auto difference = StateDifference(i, *open, f, kFlagBytes)) return difference;
  }
  return std::nullopt;
}

}  // namespace qrv::host
