// Writes the seed corpus of every fuzz target: valid inputs made by the
// program's own writers (archive, project, node file, module state, INI,
// framing), so the fuzzer starts from what real files and replies look like.
//
//   fuzz_seeds <corpus folder>   (normally fuzz/corpus of the source tree)
#include <tinyxml2.h>

#include <algorithm>
#include <functional>
#include <cstdio>
#include <optional>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "comm/io/manager_protocol.h"
#include "comm/io/manager_serial_frame.h"
#include "comm/io/modbus_frame.h"
#ifdef QRV_WITH_BRELLIX_SEEDS
#include "fuzz/seeds/brellix_seeds.h"
#include "fuzz/seeds/kq90_seeds.h"
#endif
#include "common/core/text/device_text.h"
#include "common/core/ini/ini.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "host/core/driver_list.h"
#include "common/core/net/ip_list_file.h"
#include "common/core/net/ipv4_text.h"
#ifdef QRV_WITH_EXPLORE_SEEDS
#include <chrono>

#include "automation/core/recorded_walk.h"
#include "sim/common/frame_log.h"
#endif
#include "host/core/ip_list.h"
#include "host/core/project_file.h"
#include "host/core/search_frame.h"
#include "modules/framework/core/grids/data_exchange_grid.h"
#include "modules/gateway/core/device_monitor_pages.h"
#include "modules/gateway/kq30/core/kq30_profile.h"
#include "modules/gateway/kq31/core/kq31_profile.h"
#include "modules/gateway/kq32/core/kq32_profile.h"
#include "modules/kq40/core/melsec_grid.h"
#include "comm/wire/byte_order.h"
#include "modules/kq40/core/kq40_profile.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq10/core/counter_page.h"
#include "modules/kq10/core/if_then_rule.h"
#include "modules/kq10/core/rtc_page.h"
#include "modules/kq10/core/timer_page.h"
#include "fuzz/support/kq10_document.h"
#include "fuzz/support/kq20_document.h"
#ifdef QRV_WITH_KQ50_SEEDS
#include "modules/controller/kq50/core/kq50_profile.h"
#include "modules/controller/kq60/core/kq60_profile.h"
#endif
#ifdef QRV_WITH_KQ80_SEEDS
#include "modules/controller/kq80/core/kq80_profile.h"
#endif
#ifdef QRV_WITH_KQ70_SEEDS
#include "fuzz/support/kq70_document.h"
#include "modules/controller/kq70/core/kq70_profile.h"
#endif
#include "modules/kq20/core/kq20_profile.h"
#include "modules/kq20/core/dcf_file.h"
#include "sim/kqsim/drive_side.h"
#include "sim/kqsim/sim_device.h"
#include "comm/wire/request_header.h"
#include "comm/wire/slip.h"
#include "modules/kq10/core/device_mapping_page.h"
#include "modules/kq10/core/monitor_list.h"
#include "platform/archive.h"
#include "platform/codepage.h"
#include "platform/file_util.h"
#include "platform/ini_file.h"
#include "host/core/link_settings.h"
#include "platform/settings_store.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Corpus folder that Put writes below. main sets it before the first seed function runs; left
// empty, the target folders would land in the working directory.
fs::path g_root;

// Writes <root>/<target>/seed-<name>, making the target's folder on the way. A failed write ends
// the whole program with status 1, so a broken corpus does not pass for a finished one. Target and
// name together are the path: two seeds that share both would share one file.
void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
  const fs::path dir = g_root / target;
  fs::create_directories(dir);
  std::string error;
  if (!platform::WriteFileAtomic((dir / ("seed-" + name)).string(), bytes, &error)) {
    std::fprintf(stderr, "%s/%s: %s\n", target.c_str(), name.c_str(), error.c_str());
    std::exit(1);
  }
}

// Takes the text by its length, so zero bytes inside a std::string reach the file. A bare literal
// is cut at its first zero while it is turned into a std::string; callers that need zeros pass a
// string with an explicit length.
void Put(const std::string& target, const std::string& name, const std::string& text) {
  Put(target, name, Bytes(text.begin(), text.end()));
}

Bytes FileBytes(const std::string& path) { return fuzz::ReadTempFile(path); }

// Gives a path in the temp folder with no file behind it. The INI and list writers may work on a
// file that is already there, so leftovers of an earlier run or an earlier loop round have to go
// first. Removing a missing file is no error.
std::string Fresh(const std::string& name) {
  const std::string path = fuzz::TempFolder() + "/" + name;
  fs::remove(path);
  return path;
}

// ---- INI -------------------------------------------------------------------

void IniSeeds() {
  const std::string path = Fresh("typed.ini");
  // The file is read back further down while this object is still alive, so the seed depends on
  // the writes reaching the disk without the destructor's help.
  CIni ini(path);
  ini.WriteString("Main", "Language", "1033");
  ini.WriteInt("Main", "Mask", 0x1F, 16);
  ini.WriteInt("Main", "Bits", 5, 2);
  ini.WriteUInt("Main", "Count", 42);
  ini.WriteBool("Main", "Visible", true);
  ini.WriteChar("Main", "Parity", 'N');
  ini.WriteDouble("Main", "Scale", 1.25, 3);
  ini.WritePoint("Window", "Position", {10, -20});
  ini.WriteRect("Window", "Frame", {1, 2, 300, 400});
  ini.WriteArray("Recent", "Files", {"a.qrv", "b.qrv", "c.qrv"});
  const std::uint8_t block[] = {0xDE, 0xAD, 0xBE, 0xEF, 0x00, 0x7F};
  ini.WriteDataBlock("Data", "Block", block, sizeof block);
  Put("ini", "typed", FileBytes(path));

  // Written by hand for what the writer above does not produce: a UTF-8 mark, CRLF ends, a quoted
  // value, blanks round the equals sign, a section repeated in another case with a second
  // CommType, an unclosed section name and a line without an equals sign.
  Put("ini", "crlf-comments",
      "\xEF\xBB\xBF; settings\r\n[Link]\r\nCommType = 1\r\nRemote=\"192.168.1.5\"\r\n\r\n"
      "[link]\r\nCommType=2\r\n[Broken\r\nno equals here\r\n");
}

// ---- archive ---------------------------------------------------------------

void ArchiveSeeds() {
  // Eight bytes choose the reads: strings, numbers and bytes mixed.
  const Bytes ops = {0x3F, 0xE6, 0x1B, 0x7E, 0xFF, 0x96, 0x2D, 0xB4};
  // Puts the eight choosing bytes first, then for each string the same group: the string, a
  // negative 32-bit number, a 16-bit number near its top and a double. Four strings therefore give
  // four such groups in one archive.
  auto seed = [&](const std::string& name, const std::vector<std::string>& strings) {
    platform::ArchiveWriter ar;
    ar.WriteBytes(ops.data(), ops.size());
    for (const auto& s : strings) {
      ar.WriteString(s);
      ar.WriteI32(-2);
      ar.WriteU16(0xFFFE);
      ar.WriteDouble(2.5);
    }
    Put("archive", name, ar.Bytes());
  };
  seed("short", {"Quorvin.exe", "1.23", "", "KQ-40"});
  // 300 characters do not fit a length of one byte, so this seed takes the writer past its
  // shortest length form.
  seed("long", {std::string(300, 'x')});
  // A wide string: 0xFF, 0xFFFE, then a length in characters and UTF-16.
  platform::ArchiveWriter wide;
  // Eight bytes of 0xFF stand where the other archive seeds have ops. The temporary vector lives
  // until the end of this statement, long enough for the pointer taken from it.
  wide.WriteBytes(Bytes(8, 0xFF).data(), 8);
  wide.WriteU8(0xFF);
  wide.WriteU16(0xFFFE);
  // The length counts UTF-16 units, not bytes: 3 here for the six bytes that follow, K, Q and the
  // euro sign U+20AC, low byte first.
  wide.WriteU8(3);
  const std::uint8_t utf16[] = {'K', 0, 'Q', 0, 0xAC, 0x20};
  wide.WriteBytes(utf16, sizeof utf16);
  Put("archive", "wide", wide.Bytes());
}

// ---- module configuration protocol ----------------------------------------

comm::wire::RequestHeader ReplyHeader(std::uint16_t status, std::uint16_t block, std::uint8_t macLast,
                              std::uint16_t typeCode = kq40::kTypeCode) {
  // A reply has the layout of a request, with the status in the command field. Devices differ in
  // the last MAC byte alone, and the firmware stays 0x0209 whatever type code is given, also for
  // modules whose block list is taken for another firmware.
  comm::wire::RequestHeader h;
  h.SetTypeCode(typeCode);
  h.SetVersion(1);
  h.SetCommand(status);
  h.SetMac({0x00, 0x60, 0xE9, 0x00, 0x00, macLast});
  h.SetBlockId(block);
  h.SetFirmwareVersion(0x0209);
  return h;
}

Bytes Reply(std::uint16_t status, std::uint16_t block, std::uint8_t macLast, std::size_t body,
            std::uint16_t typeCode = kq40::kTypeCode) {
  // Builds the header and then a body that counts up from the block number, so a byte in the wrong
  // place shows: block 3 with 32 bytes runs from 0x03 to 0x22. The count wraps after 0xFF. A body
  // of 0 leaves the bare header, which the write and login answers use.
  const comm::wire::RequestHeader h = ReplyHeader(status, block, macLast, typeCode);
  Bytes out(h.data(), h.data() + comm::wire::RequestHeader::kSize);
  for (std::size_t i = 0; i < body; ++i) out.push_back(static_cast<std::uint8_t>(block + i));
  // Block 0 also needs a name and an address a search can show; device 2 gets 127.0.0.2. The size
  // test matters, because a reply without a body ends at byte 36 and both writes would go past its
  // end.
  if (block == 0 && body >= 40) {
    std::memcpy(out.data() + 36 + fw::kBlock0NameOffset, "node", 4);
    comm::wire::PutBE32(out.data() + 36 + fw::kBlock0IpOffset, 0x7F000000u + macLast);
  }
  return out;
}

// Mode byte, then per reply: flags, 16-bit length, bytes (the gateway
// targets: a profile byte first).
class Script {
 public:
  // The profile byte has to stand before the mode byte. With nullopt it is left out altogether,
  // not written as 0, so targets with a single profile read the mode from byte 0.
  explicit Script(std::uint8_t mode, std::optional<std::uint8_t> profile = std::nullopt) {
    if (profile) m_bytes.push_back(*profile);
    m_bytes.push_back(mode);
  }
  // The length goes low byte first: a reply of 100 bytes is stored as flags, 64 00, then the
  // bytes. Two bytes hold lengths up to 65535.
  void Add(const Bytes& reply, std::uint8_t flags) {
    m_bytes.push_back(flags);
    m_bytes.push_back(static_cast<std::uint8_t>(reply.size() & 0xFF));
    m_bytes.push_back(static_cast<std::uint8_t>(reply.size() >> 8));
    m_bytes.insert(m_bytes.end(), reply.begin(), reply.end());
  }
  const Bytes& bytes() const { return m_bytes; }

 private:
  Bytes m_bytes;
};

// For KQ-40 (no profile byte) or a gateway (its index in the gateway targets).
void ProtocolSeeds(const std::string& target, const fw::ModuleProfile& p,
                   std::optional<std::uint8_t> profileByte, const std::string& prefix) {
  // The value is bit 2 of the mode byte, beside the operation in bits 0 and 1: a read is mode 1 on
  // UDP and mode 5 on the serial line.
  for (std::uint8_t serial : {0, 4}) {
    const std::uint8_t flags = serial ? 3 : 1;  // answer, and framed on the serial line
    const std::string link = prefix + (serial ? "serial-" : "udp-");
    const std::size_t block0 = p.searchBlock0Bytes;
    Script search(0 | serial, profileByte);
    // Three devices answer one search; they differ in the last MAC byte and, where block 0 is long
    // enough to hold it, in the address.
    for (std::uint8_t mac = 1; mac <= 3; ++mac) search.Add(Reply(0, 0, mac, block0, p.typeCode), flags);
    Put(target, link + "search", search.bytes());

    // One reply for each block of the firmware's list, in the list's order and with the block's
    // size from the profile. FindBlock's result is used directly, so each listed id needs an entry
    // in the profile's table.
    Script read(1 | serial, profileByte);
    for (std::uint16_t id : p.BlockListFor(209))
      read.Add(Reply(comm::wire::kStatusReadOk, id, 1, p.FindBlock(id)->size, p.typeCode), flags);
    Put(target, link + "read", read.bytes());

    // Block 3 (index 3 of the table) written, then read back.
    Script write(static_cast<std::uint8_t>(2 | serial | (3 << 3)), profileByte);
    // The acknowledgement has no body, while the read back brings 32 bytes. The mode byte above
    // works out as 2 + 24 = 0x1A on UDP and 0x1E on the serial line.
    write.Add(Reply(comm::wire::kStatusWriteOk, 3, 1, 0, p.typeCode), flags);
    write.Add(Reply(comm::wire::kStatusReadOk, 3, 1, 32, p.typeCode), flags);
    Put(target, link + "write", write.bytes());

    Script login(3 | serial, profileByte);
    // The status of a reply is the command's number plus one; the same pairing gives 3 for a read
    // and 5 for a write elsewhere in these seeds.
    login.Add(Reply(comm::wire::kCmdLogin + 1, 0, 1, 0, p.typeCode), flags);
    Put(target, link + "login", login.bytes());
  }
}

#ifdef QRV_WITH_KQ50_SEEDS
// The register tunnel's answers as the controller gives them: status 1, the
// command's echo, the byte count and the bytes of each chunk.
void TunnelSeeds() {
  // Appends one exchange: a 1, the payload's length low byte first, then the payload of a zero,
  // the command, the byte count and the bytes. 190 bytes make a payload of 193 and the length C1
  // 00. The count is a single byte, so a chunk must stay below 256 bytes.
  auto chunk = [](Bytes& seed, std::uint8_t command, const Bytes& bytes) {
    Bytes payload{0, command, static_cast<std::uint8_t>(bytes.size())};
    payload.insert(payload.end(), bytes.begin(), bytes.end());
    seed.push_back(1);
    seed.push_back(static_cast<std::uint8_t>(payload.size() & 0xFF));
    seed.push_back(static_cast<std::uint8_t>(payload.size() >> 8));
    seed.insert(seed.end(), payload.begin(), payload.end());
  };
  // A bare 36-byte header with the read status, shared by the search, the read of block 32 and the
  // read of block 46 below.
  const Bytes header = Reply(3, 0, 1, 0, kq50::kTypeCode);
  // Search: the identity words, block 0, the header.
  Bytes search{0, 0x67, 4, 0, 0, 1, 0, 0x17};
  // Reply is used here for its body: the first 36 bytes are dropped, since in the tunnel the
  // header travels as a chunk of its own, after the block.
  const Bytes found = Reply(1, 0, 1, 64, kq50::kTypeCode);
  chunk(search, 3, Bytes(found.begin() + 36, found.end()));
  chunk(search, 3, header);
  Put("control_register_tunnel", "kq50-search", search);
  // Read of block 32: 190 + 190 + 112 bytes, then the header.
  Bytes read{1 | (3 << 2)};
  const Bytes reply32 = Reply(3, 32, 1, 492, kq50::kTypeCode);
  const Bytes b32(reply32.begin() + 36, reply32.end());
  // The offset takes the values 0, 190 and 380; the min ends the last slice at 492, where a full
  // step would run past the block.
  for (std::size_t at = 0; at < b32.size(); at += 190)
    chunk(read, 3, Bytes(b32.begin() + at, b32.begin() + std::min<std::size_t>(at + 190, b32.size())));
  chunk(read, 3, header);
  Put("control_register_tunnel", "kq50-read-32", read);
  // Write of block 6: header chunk, block chunk, header read back.
  Bytes write{2 | (2 << 2)};
  // Command 16 is a write, so its echo brings no data and the chunk is empty. The two empty chunks
  // must come before the header chunk, in the order in which the exchange asks for them.
  chunk(write, 16, {});
  chunk(write, 16, {});
  chunk(write, 3, Reply(5, 6, 1, 0, kq50::kTypeCode));
  Put("control_register_tunnel", "kq50-write-6", write);
  // Read of block 46 (no area): the empty exchange, then the header.
  Bytes mail{1 | (5 << 2)};
  chunk(mail, 3, {});
  chunk(mail, 3, header);
  Put("control_register_tunnel", "kq50-read-46", mail);
  // KQ-60's login.
  Bytes login{3 | 0x20};
  // A login sends its header in one write, so there is one empty chunk here where a block write
  // has two; the header read back then carries status 7.
  chunk(login, 16, {});
  chunk(login, 3, Reply(7, 0, 1, 0, kq60::kTypeCode));
  Put("control_register_tunnel", "kq60-login", login);
}
#endif

void ProtocolSeeds() {
  ProtocolSeeds("module_protocol", kq40::Profile(), std::nullopt, "");
  // The position in this table becomes the profile byte of the gateway seeds, and DocumentSeeds
  // counts its gateways in the same order. Moving an entry would make a seed run against another
  // module's profile.
  const std::pair<const fw::ModuleProfile*, std::string> gateways[] = {
      {&kq30::Profile(), "kq30-"}, {&kq31::Profile(), "kq31-"}, {&kq32::Profile(), "kq32-"}};
  for (std::uint8_t i = 0; i < 3; ++i) {
    ProtocolSeeds("gateway_protocol", *gateways[i].first, i, gateways[i].second);
  }
#ifdef QRV_WITH_KQ50_SEEDS
  TunnelSeeds();
  // Both modules share one corpus: the byte 0 or 1 tells the target which profile to take, and the
  // prefix keeps their file names apart.
  ProtocolSeeds("kq50_protocol", kq50::Profile(), 0, "kq50-");
  ProtocolSeeds("kq50_protocol", kq60::Profile(), 1, "kq60-");
#endif
#ifdef QRV_WITH_KQ80_SEEDS
  ProtocolSeeds("kq80_protocol", kq80::Profile(), std::nullopt, "kq80-");
#endif
#ifdef QRV_WITH_KQ70_SEEDS
  ProtocolSeeds("kq70_protocol", kq70::Profile(), std::nullopt, "kq70-");
#endif
}

// A module's frames as its devices send them, on UDP and on a serial link,
// into corpus <name>_protocol: 98-byte search replies, the blocks of a
// firmware (each reply's body as bodyOf says), a write of one block read
// back (the mode byte holds the block id).
void ModuleFrameSeeds(const std::string& name, const fw::ModuleProfile& p, std::uint16_t typeCode,
                      int firmware, std::uint16_t written,
                      const std::function<std::size_t(std::uint16_t)>& bodyOf) {
  // The folder name and the file names both come from the module's name, so the caller's string
  // must match the fuzz target's: "kq10" fills kq10_protocol with files such as
  // seed-kq10-udp-read.
  const std::string corpus = name + "_protocol";
  for (std::uint8_t serial : {0, 4}) {
    const std::uint8_t flags = serial ? 3 : 1;
    const std::string link = name + (serial ? "-serial-" : "-udp-");
    Script search(0 | serial);
    // 36 bytes of header and 62 of body make the 98 bytes. The body is above the 40-byte limit in
    // Reply, so name and address are filled in here too.
    for (std::uint8_t mac = 1; mac <= 3; ++mac) search.Add(Reply(1, 0, mac, 62, typeCode), flags);
    Put(corpus, link + "search", search.bytes());

    Script read(1 | serial);
    for (std::uint16_t id : p.BlockListFor(firmware))
      read.Add(Reply(comm::wire::kStatusReadOk, id, 1, bodyOf(id), typeCode), flags);
    Put(corpus, link + "read", read.bytes());

    // The size comes from the profile's table, not from bodyOf, so a block that bodyOf shortens
    // for reading would still be written at full length.
    const std::size_t size = p.FindBlock(written)->size;
    // The block id has the upper five bits of the mode byte, which leaves room for ids up to 31.
    // Block 0x0B gives 0x58 + 2 = 0x5A on UDP and 0x5E on the serial line.
    Script write(static_cast<std::uint8_t>(2 | serial | (written << 3)));
    // Unlike in ProtocolSeeds, the acknowledgement repeats a body of the block's full size.
    write.Add(Reply(comm::wire::kStatusWriteOk, written, 1, size, typeCode), flags);
    write.Add(Reply(comm::wire::kStatusReadOk, written, 1, size, typeCode), flags);
    Put(corpus, link + "write", write.bytes());
  }
}

// KQ-10's frames: the thirteen blocks with block 0x08 short, block 0 written.
void Kq10ProtocolSeeds() {
  const fw::ModuleProfile& p = kq10::Profile();
  // The mapping block answers with 68 bytes, so its whole reply is 104 bytes; the other blocks
  // answer at their table size.
  ModuleFrameSeeds("kq10", p, kq10::kTypeCode, 106, kq10::kNetworkBlock, [&p](std::uint16_t id) {
    return id == kq10::kMappingBlock ? std::size_t{68} : p.FindBlock(id)->size;
  });
}

// KQ-10's blocks as its pages write them, each behind its block id byte.
void Kq10BlockSeeds() {
  // Bit and word entries go into the same block, each writer filling the part its layout
  // describes, so a single seed holds both lists.
  Bytes mapping(kq10::kBitMapping.blockSize, 0);
  fw::WriteMonitorList(mapping, kq10::kBitMapping, {{8, 1, 0x0010, 1}, {100, 247, 0xFFFF, 0}});
  fw::WriteMonitorList(mapping, kq10::kWordMapping, {{16, 2, 0x0000, 4}, {3, 9, 0x1234, 3}});
  // The id goes in front after both lists are written. The writers count their offsets from the
  // start of the block, so a byte inserted earlier would shift them by one.
  mapping.insert(mapping.begin(), 0x08);
  Put("kq10_blocks", "mapping", mapping);
  Bytes list(kq10::kMonitorListBytes, 0);
  const std::vector<kq10::MonitorEntry> entries{
      {0x01, 0, 5}, {0x03, 1, 15}, {0x04, 0, 3}, {0x81, 1, 399}, {0x82, 0, 63}, {0x05, 0, 2}};
  // Encodes into a zeroed buffer of the list's full size, so the places behind the last entry stay
  // zero. The id byte follows afterwards for the same reason as above.
  kq10::EncodeMonitorList(list, entries);
  list.insert(list.begin(), 0x27);
  Put("kq10_blocks", "monitor-list", list);
}

// KQ-20's frames as its cards send them: the six blocks of firmware 1.07
// (the alarm block escaped on a serial link), block 0x0B written.
void Kq20ProtocolSeeds() {
  const fw::ModuleProfile& p = kq20::Profile();
  // The bodies keep their table sizes, so there is no shortened block here as there is for KQ-10.
  ModuleFrameSeeds("kq20", p, kq20::kTypeCode, kq20::kPermissionFirmware, kq20::kCardBlock,
                   [&p](std::uint16_t id) { return p.FindBlock(id)->size; });
}

void SlipSeeds() {
  const comm::wire::RequestHeader h = ReplyHeader(comm::wire::kCmdRead, 3, 1);
  Bytes frame(h.data(), h.data() + comm::wire::RequestHeader::kSize);
  frame.push_back(comm::wire::kSlipEnd);  // bytes that need escaping
  frame.push_back(comm::wire::kSlipEsc);
  // The length is taken before the checksum is added: the checksum covers the header and the two
  // extra bytes, 38 in all, and becomes byte 39 itself.
  const std::size_t n = frame.size();
  frame.push_back(comm::wire::ChecksumByte(frame.data(), n));
  // Encoding happens inside this buffer, and escaped bytes take two places. It must therefore grow
  // to the worst case first; the next line passes that size as the limit and then cuts the buffer
  // to the length the encoder returns.
  frame.resize(comm::wire::SlipWorstCase(n + 1));
  frame.resize(comm::wire::SlipEncode(frame.data(), n + 1, frame.size()));
  Put("slip", "request", frame);
}

// ---- module state and node file --------------------------------------------

void DocumentSeeds() {
  // This document serves three seeds: its stored state, the project file that wraps the same
  // state, and the node file exported further down. Changes to its nodes show up in all three.
  fuzz::FakeDocument d(fuzz::TempFolder() + "/Config");
  d.AddNode(1, 0x7F000002);
  d.AddNode(2, 0x7F000003, 0x0203);
  d.doc->Nodes()[0].selected = 1;
  // Must come after the selection is set, since state.bytes is read right after this and holds
  // what was stored.
  d.doc->StoreToHost();
  Put("module_state", "two-nodes", d.state.bytes);
  // The same nodes as a project keeps them: the project file's comparison
  // splits the state into its nodes.
  Bytes project = qrv::host::EncodeProject({{"0405", "KQ-40", d.state.bytes}});
  project.insert(project.begin(), 0);  // keep the file's own checksum
  Put("project_file", "kq40-two-nodes", project);
  // Four zero bytes written by hand, not stored by a document.
  Put("module_state", "empty", Bytes{0, 0, 0, 0});
  {
    // Each of these documents works in a folder of its own, so files of one module do not turn up
    // in another's, and the braces end its life once the state is written.
    fuzz::FakeDocument kq10(fuzz::TempFolder() + "/Config-kq10", fuzz::Kq10DocumentFactory());
    kq10.AddNode(1, 0x7F000002, 0x0106);
    kq10.AddNode(2, 0x7F000003, 0x0105);
    kq10.doc->StoreToHost();
    Put("kq10_state", "two-nodes", kq10.state.bytes);
  }
  {
    fuzz::FakeDocument kq20(fuzz::TempFolder() + "/Config-kq20", fuzz::Kq20DocumentFactory());
    kq20.AddNode(1, 0x7F000002, 0x0107);
    kq20.AddNode(2, 0x7F000003, 0x0106);
    kq20.doc->StoreToHost();
    Put("kq20_state", "two-cards", kq20.state.bytes);
  }
#ifdef QRV_WITH_KQ70_SEEDS
  {
    fuzz::FakeDocument kq70(fuzz::TempFolder() + "/Config-kq70", fuzz::Kq70DocumentFactory());
    kq70.AddNode(1, 0x7F000002, 0x0110);
    kq70.AddNode(2, 0x7F000003, 0x0110);
    kq70.doc->Nodes()[1].selected = 1;
    kq70.doc->StoreToHost();
    Put("kq70_state", "two-nodes", kq70.state.bytes);
  }
#endif

  const std::string path = Fresh("node.kq4");
  d.doc->ExportNodeConfigTo(path);
  Put("node_file", "kq40", FileBytes(path));

  // The gateways: a profile byte, then the same kinds of input.
  const char* names[] = {"kq30", "kq31", "kq32"};
  for (std::uint8_t i = 0; i < 3; ++i) {
    // DocumentForInput chooses the gateway from the first input byte, as it does for a fuzz input,
    // so it is given an input of one byte. It takes the pointer and the size by address, which is
    // why both need variables of their own.
    const std::uint8_t choose[] = {i};
    const std::uint8_t* in = choose;
    std::size_t size = 1;
    fuzz::FakeDocument& g = fuzz::DocumentForInput(&in, &size);
    g.AddNode(1, 0x7F000002, 0x0155);
    g.AddNode(2, 0x7F000003, 0x0155);
    g.doc->Nodes()[0].selected = 1;
    g.doc->StoreToHost();
    // The chosen document stores just its state, so the profile byte is put back in front; without
    // it the target would take the first state byte as the choice.
    Bytes state = {i};
    state.insert(state.end(), g.state.bytes.begin(), g.state.bytes.end());
    Put("gateway_state", std::string(names[i]) + "-two-nodes", state);
    // The three gateways use the same file name, so the previous one's export is removed before
    // the next is written.
    const std::string file = Fresh("node.mod");
    Bytes node = {i};
    // If the export fails, the seed is still written and consists of the profile byte alone.
    if (g.doc->ExportNodeConfigTo(file)) {
      const Bytes exported = FileBytes(file);
      node.insert(node.end(), exported.begin(), exported.end());
    }
    Put("gateway_node_file", names[i], node);
  }
}

// ---- Modbus ----------------------------------------------------------------

void ModbusSeeds() {
  using comm::io::ModbusFraming;
  // The index in this table is byte 0 of the seed: 0 ASCII, 1 RTU, 2 TCP. ManagerStreamSeeds has a
  // table of its own with RTU at 0, so the two must not be merged.
  const std::pair<ModbusFraming, std::string> framings[] = {
      {ModbusFraming::Ascii, "ascii"}, {ModbusFraming::Rtu, "rtu"}, {ModbusFraming::Tcp, "tcp"}};
  for (std::size_t i = 0; i < 3; ++i) {
    auto seed = [&](const std::string& name, int function, const Bytes& request,
                    const Bytes& replyPdu) {
      // Framing, station, function, transaction id, request data, then the
      // reply framed like a request (the frame layout is the same).
      Bytes in = {static_cast<std::uint8_t>(i), 7, static_cast<std::uint8_t>(function), 0x34,
                  0x12, static_cast<std::uint8_t>(request.size())};
      in.insert(in.end(), request.begin(), request.end());
      // BuildRequest takes the function apart from its data, so the PDU is split after its first
      // byte: {0x83, 2} becomes function 0x83 with the single data byte 2. The transaction id
      // 0x1234 is the one stored above as 34 12, so the reply matches its request on TCP.
      const Bytes reply = comm::io::BuildRequest(framings[i].first, 7, replyPdu[0],
                                                 replyPdu.data() + 1, replyPdu.size() - 1, 0x1234);
      in.insert(in.end(), reply.begin(), reply.end());
      Put("modbus_reply", framings[i].second + "-" + name, in);
    };
    // Two registers take four bytes, which is the count in the reply.
    seed("read-registers", 3, {0, 0, 0, 2}, {3, 4, 0x12, 0x34, 0x56, 0x78});
    // Ten coils need two bytes: FF holds the first eight, and the low two bits of 03 the last two.
    seed("read-coils", 1, {0, 0, 0, 10}, {1, 2, 0xFF, 0x03});
    seed("write-register", 6, {0, 1, 0, 9}, {6, 0, 1, 0, 9});
    // An exception answers with the function's top bit set, 0x80 + 3 = 0x83, and then the
    // exception code.
    seed("exception", 3, {0, 0, 0, 2}, {0x83, 2});
  }
}

void ManagerStreamSeeds() {
  namespace io = comm::io;
  // Command, driver, address and port are the same in all messages, so the stream reads as one
  // conversation in which kind, status and payload change.
  auto message = [](io::ManagerKind kind, std::uint16_t status, const Bytes& payload) {
    io::ManagerMessage m;
    m.kind = kind;
    m.command = 257;
    m.driverId = 3;
    m.address = 0x7F000001;
    m.port = 9000;
    m.status = status;
    m.payload = payload;
    return io::EncodeManagerMessage(m);
  };
  // A read reply of one word (station, tag, byte count, rack, slot, word, data).
  const Bytes reply = {0x01, 0x42, 0x54, 0x00, 0x06, 0x01, 0x02, 0x00, 0x00, 0x10, 0x42};
  // The 0x0A equals the number of bytes after it, ten here, just as 0x06 does for the six in
  // reply. Both must be changed together with the bytes that follow.
  const Bytes request = {0x01, 0x42, 0x54, 0x00, 0x0A, 0x01, 0x02, 0x00, 0x04, 0x00, 0x00, 0x01, 0x01, 0x00, 0x01};
  Bytes stream = {7};  // pieces of 8 bytes
  // The order tells the story of the link: the request delivered, its data, then a refusal. Laid
  // end to end, the messages do not line up with the pieces of eight bytes, so the reader has to
  // put them together.
  for (const Bytes& m : {message(io::ManagerKind::Status, io::kManagerDelivered, {}),
                         message(io::ManagerKind::Data, io::kManagerDelivered, reply),
                         message(io::ManagerKind::Status, io::kManagerTargetRefused, {})}) {
    stream.insert(stream.end(), m.begin(), m.end());
  }
  Put("manager_stream", "delivered-data-refused", stream);
  // The first byte is the piece size less one: 7 above meant eight bytes, 0 here means one.
  Bytes send = {0};
  const Bytes sent = message(io::ManagerKind::Send, 0, request);
  send.insert(send.end(), sent.begin(), sent.end());
  Put("manager_stream", "send-one-byte-pieces", send);

  const std::pair<io::ModbusFraming, std::string> framings[] = {{io::ModbusFraming::Rtu, "rtu"},
                                                                 {io::ModbusFraming::Ascii, "ascii"}};
  for (std::size_t i = 0; i < 2; ++i) {
    // The choice of framing, then 0x01 and 0x42, the first two bytes of the reply that the frame
    // behind them carries.
    Bytes in = {static_cast<std::uint8_t>(i), 0x01, 0x42};
    const Bytes wire = io::EncodeManagerSerialFrame(framings[i].first, reply.data(), reply.size());
    in.insert(in.end(), wire.begin(), wire.end());
    Put("manager_serial_frame", framings[i].second + "-read-reply", in);
  }
}

// ---- host files ------------------------------------------------------------

void ProjectSeeds() {
  auto put = [](const std::string& name, const std::vector<qrv::host::ProjectItem>& items) {
    Bytes file = qrv::host::EncodeProject(items);
    file.insert(file.begin(), 0);  // keep the file's own checksum
    Put("project_file", name, file);
  };
  put("empty", {});
  // The second item goes beyond plain short text: a name with the single byte 0xE4, which is not
  // valid UTF-8, and a state of 300 bytes, too long for a one-byte length.
  put("two-modules", {{"KQ-40", "KQ-40", {1, 0, 0, 0, 9, 8, 7}},
                      {"KQ-30", "Gateway \xE4", Bytes(300, 0x5A)}});
}

void DriverSeeds() {
  tinyxml2::XMLDocument doc;
  auto driver = [&](const char* name, int id, int comm, int port) {
    auto* e = doc.NewElement("Driver");
    e->SetAttribute("DriverName", name);
    e->SetAttribute("DriverID", id);
    e->SetAttribute("CommInterface", comm);
    // A port of 0 means that no ComInfo element is written, so the Ethernet driver has none while
    // the serial and USB ones do.
    if (port > 0) e->InsertNewChildElement("ComInfo")->SetAttribute("PortNumber", port);
    // The new element is owned by the document but is not part of its tree until this call. The
    // drivers stand side by side at the top level, with no common root element.
    doc.InsertEndChild(e);
  };
  driver("Serial Driver", 11, 1, 3);
  driver("USB Driver", 12, 2, 7);
  driver("Ethernet Driver", 20, 3, 0);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  const std::string text = printer.CStr();
  Put("driver_list", "utf8", text);
  // From UTF-8 (65001) to UTF-16 with the low byte first (1200). The converted text has no mark of
  // its own, so FF FE is put in front; if the conversion fails, the seed is the mark alone.
  const auto utf16 = platform::ConvertCodePage(text, 65001, 1200);
  Put("driver_list", "utf16", std::string("\xFF\xFE") + utf16.value_or(""));
}

void IpListSeeds() {
  const std::string path = Fresh("IPList.ini");
  qrv::SaveIPList(path, {"192.168.1.5", "10.0.0.1", "127.0.0.2"});
  Put("ip_list", "host", FileBytes(path));

  const std::string folder = fuzz::TempFolder() + "/SeedConfig";
  // The module's list is added to, so a list left by an earlier run would end up in the seed.
  fs::remove_all(folder);
  fuzz::FakeDocument d(folder);
  d.AddNode(1, 0x7F000002);
  d.AddNode(3, 0x0A000001);
  d.doc->AddFoundIPsToList();
  Put("ip_list", "module", FileBytes(folder + "/IPList.ini"));
}

// ---- manager link ----------------------------------------------------------

// The pieces' sizes first (a 16-bit length, then the sizes), then the bytes.
Bytes InPieces(const Bytes& sizes, const Bytes& bytes) {
  // Sizes {7, 1, 30} give 03 00 07 01 1E and then the stream. An empty list gives 00 00, with the
  // stream directly behind it.
  Bytes out = {static_cast<std::uint8_t>(sizes.size() & 0xFF), static_cast<std::uint8_t>(sizes.size() >> 8)};
  out.insert(out.end(), sizes.begin(), sizes.end());
  out.insert(out.end(), bytes.begin(), bytes.end());
  return out;
}

void ManagerMessageSeeds() {
  namespace io = comm::io;
  io::ManagerMessage send;
  send.kind = io::ManagerKind::Send;
  send.command = 257;
  send.driverId = 5;
  send.address = 0x7F000001;
  send.port = 20006;
  // A payload as long as a configuration request header, zero except for the type code 0x0405 at
  // its start.
  send.payload.assign(36, 0);
  send.payload[0] = 0x04;
  send.payload[1] = 0x05;
  Bytes two = io::EncodeManagerMessage(send);
  // Copied from the request, so command, driver, address and port agree with it. The payload has
  // to be cleared, or the status would carry the request's bytes along.
  io::ManagerMessage status = send;
  status.kind = io::ManagerKind::Status;
  status.status = io::kManagerDelivered;
  status.payload.clear();
  const Bytes statusBytes = io::EncodeManagerMessage(status);
  // Both messages become one stream; the piece sizes then cut across it without regard to where a
  // message ends.
  two.insert(two.end(), statusBytes.begin(), statusBytes.end());
  Put("manager_message", "send-and-status", InPieces({7, 1, 30}, two));
  Put("manager_message", "port-query", InPieces({3}, io::EncodePortQuery()));
  Put("manager_message", "port-reply", InPieces({}, io::EncodePortReply(61234)));
}

// ---- tables, clipboard, search, settings, languages --------------------------

template <typename Grid>
Bytes ExportedTable(std::uint8_t which, const std::vector<std::vector<std::string>>& rows) {
  // Sends the rows through the grid, import and then export, so the seed has the columns and
  // spelling the program itself writes. The document is shared with the other callers, and its
  // node is added before the grid is set up on it.
  fuzz::FakeDocument& d = fuzz::SharedDocument();
  d.AddNode(1, 0x7F000002);
  Grid grid;
  grid.SetDocument(d.doc.get());
  grid.OnSetup();
  const std::string path = Fresh("table.csv");
  std::string text = grid.CsvHeader() + "\r\n";
  for (const auto& row : rows) {
    for (std::size_t i = 0; i < row.size(); ++i) text += (i ? "," : "") + row[i];
    text += "\r\n";
  }
  Bytes file(text.begin(), text.end());
  fuzz::WriteTempFile("table.csv", file.data(), file.size());
  // Import and export use the same path, so the export replaces the typed rows with the grid's own
  // text. If the import fails, the typed text stays in the file and becomes the seed.
  if (grid.ImportCsv(fuzz::TempFolder() + "/table.csv")) grid.ExportCsv(path);
  Bytes out = {which};
  const Bytes exported = FileBytes(path);
  out.insert(out.end(), exported.begin(), exported.end());
  return out;
}

// Texts as the windows write them in each language: byte 0 picks the page.
void DeviceTextSeeds() {
  const std::pair<std::uint8_t, const char*> texts[] = {
      {0, "Caf\u00e9 \u20ac1"}, {1, "\u8b66\u5831 \u20ac"}, {2, "\u8b66\u62a5 caf\u00e9"}};
  for (const auto& [which, text] : texts) {
    // Indexed by the seed's first byte: 0 picks page 1252, 1 page 950 and 2 page 936. The texts
    // above must keep to that numbering.
    const unsigned pages[] = {1252, 950, 936};
    const auto bytes = qrv::EncodeDeviceText(text, pages[which]);
    // A text that the page cannot express gives no seed at all, not a damaged one.
    if (!bytes) continue;
    Bytes seed = {which};
    seed.insert(seed.end(), bytes->begin(), bytes->end());
    Put("device_text", "page-" + std::to_string(pages[which]), seed);
  }
}

void TableSeeds() {
  Put("table_csv", "data-exchange",
      ExportedTable<fw::MyCug2>(0, {{"true", "7", "192.168.1.10", "100", "D", "200", "10", "4000", "Hex", "FFF0", "16"},
                                    {"false", "1", "10.0.0.1", "0", "d", "0", "0", "0", "HEX", "ab", "5"}}));
  // Type bytes other than D and Hex, as the program writes them.
  Put("table_csv", "data-exchange-types",
      ExportedTable<fw::MyCug2>(0, {{"true", "7", "192.168.1.10", "100", "X05", "1A", "10", "4000", "xff", "BEEF", "0"}}));
  Put("table_csv", "melsec",
      ExportedTable<kq40::MyCug4>(1, {{"true", "7", "192.168.1.10", "D", "100", "D", "200", "10", "M", "0", "M", "16", "16"}}));
  // Built by hand, since the grid's own export would not keep these line ends: single CRs, no LF,
  // and a header of one letter. The leading 0 selects the data exchange table, as in the calls
  // above.
  const std::string crOnly = "h\rtrue,1,10.0.0.1,0,D,0,0,0,D,0,0\r";
  Bytes seed = {0};
  seed.insert(seed.end(), crOnly.begin(), crOnly.end());
  Put("table_csv", "cr-only", seed);
}

void ClipboardSeeds() {
  fuzz::FakeDocument& d = fuzz::SharedDocument();
  d.AddNode(1, 0x7F000002);
  fw::MyCug2 grid;
  grid.SetDocument(d.doc.get());
  grid.OnSetup();
  grid.SetText(1, 0, "7");
  grid.SetText(2, 0, "192.168.1.10");
  const std::string copied = grid.CopyText(1, 0, 2, 1);
  // The length 3 is needed because the literal starts with a zero byte and would otherwise come
  // out empty. The first byte tells the target what is pasted into: 0 here, 1 for the monitor and
  // 2 for the byte view.
  Put("clipboard_paste", "table", std::string("\0\1\0", 3) + copied);
  gw::MyCug8_1 monitor;
  monitor.SetSelectedRows({0});
  const Bytes body = {2, 0, 0, 0, 10, 1, 0x34, 0x12, 1, 0, 4, 2, 0x00, 0x10, 2, 0};
  monitor.Paste(body);
  // Widens the selection from the row the paste started at, so that the copy takes rows 0 and 1.
  monitor.SetSelectedRows({0, 1});
  Bytes monitorSeed = {1, 1, 0};
  const Bytes list = monitor.CopySelected();
  monitorSeed.insert(monitorSeed.end(), list.begin(), list.end());
  Put("clipboard_paste", "monitor", monitorSeed);
  Bytes byteView = {2, 4, 0, 1, 2, 3, 4, 16, 8, 1, 0, 3, 0, 2, 0, 1, 0};
  const std::string hex = "0A 0B ff";
  byteView.push_back(1);
  byteView.insert(byteView.end(), hex.begin(), hex.end());
  Put("clipboard_paste", "byte-view-text", byteView);
}

// Addresses as the programs write them, pasted into an octet: whole, with a
// copy's blanks round them, and one octet's digits.
void Ipv4PasteSeeds() {
  const Bytes octet = {1, 7, 1, 0, 1};  // "7" selected
  auto seed = [&octet](const std::string& name, const std::string& text) {
    Bytes bytes = octet;
    bytes.insert(bytes.end(), text.begin(), text.end());
    Put("ipv4_paste", name, bytes);
  };
  seed("address", qrv::Ipv4Text(0xC0A80105));
  seed("address-blanks", " " + qrv::Ipv4Text(0x0A010203) + "\n");
  seed("octet", "25");
}

#ifdef QRV_WITH_EXPLORE_SEEDS
// A kept walk's steps as the explorer records them: two program runs, the
// first ended by closing the main window; a typed text with a tab, a
// backslash and a control byte, a step written by hand without its line.
void RecordedWalkSeeds() {
  using qrv::explore::Action;
  qrv::explore::RecordedWalk walk;
  walk.seed = 76102;
  // The step numbers at which a program run begins: 1243 to 1245 are the first run, which ends in
  // CloseMain, and 1246 starts the second. Both must be numbers that occur in steps.
  walk.runs = {1243, 1246};
  walk.steps = {
      {1243, "main", "menu 5012", Action::Menu, 17, "", -1, "", "main: menu 5012"},
      {1244, "wxDialog 'SNMP'", "wxPanel:panel#0/wxNotebook:notebook#0/wxTextCtrl:text#2", Action::Edit, 40,
       "a\tb\\c\x01", -1, "keys, click, return", "window 'SNMP': edit #-31990 <- 'a b\\c\x01' (keys, return)"},
      {1245, "main", "", Action::CloseMain, 0, "", -1, "", "main: close-main forced"},
      {1246, "main", "wxTreeCtrl:treeCtrl#0", Action::TreeNode, 3, "", -1, "", ""},
  };
  Put("recorded_walk", "two-runs", qrv::explore::RecordedWalkText(walk));
  // The same walk object is used again: its seed number stays, while runs and steps are replaced
  // together so that they still fit each other.
  walk.runs = {7};
  walk.steps = {{7, "box 'Error'", "", Action::Ok, 1, "", -1, "", "box 'Error': ok (response -5)"}};
  Put("recorded_walk", "box", qrv::explore::RecordedWalkText(walk));
}

// What the input contract reads: the simulator's frame log lines as it
// writes them for writes it took whole, merged, left bits out of and
// refused; a block's answer; the boxes the programs refuse a value with.
void ContractDeviceSeeds() {
  std::string log;
  // The last byte is the block that the note names, for instance 0x2A beside block 42. The refused
  // write differs in its first byte, 0x80.
  const std::pair<Bytes, std::string> writes[] = {
      {{0x00, 0x05, 0x00, 0x05}, "write block 5 mask 0x00400000 merged 0x00400000"},
      {{0x00, 0x05, 0x00, 0x00}, "write block 0 mask 0x80400000 merged 0x80000000, ignored bits 0x00400000"},
      {{0x00, 0x05, 0x00, 0x2A}, "write block 42 whole"},
      {{0x00, 0x05, 0x00, 0x00}, "write block 0 mask 0x08000000 merged 0x00000000, password cleared"},
      {{0x80, 0x05, 0x00, 0x03}, "write of block 3 refused: locked"}};
  // Each entry gets the same fixed time, not the clock's, so the log does not change with the
  // moment the program runs.
  for (const auto& [bytes, note] : writes)
    log += simcommon::formatLogEntry({std::chrono::system_clock::from_time_t(1797000000), "udp", false, "127.0.0.1:40000", bytes, note}) +
           "\n";
  Put("contract_device", "log", log);
  Put("contract_device", "block", "00 00 00 00 4B 51 31 30\nok\n");
  // The seed is named after the text's length; the first text has 41 characters and becomes
  // box-41. Two texts of equal length would land in one file, so a new one needs a length of its
  // own.
  for (const char* box : {"Please enter an integer between 1 and 64.", "Address range in [0-FFFF]",
                          "MODBUS (Dec) range in [000001-065536] or [100001-165536]",
                          "Trigger value range in [-32768~32767]", "Configuration is succeessful / Station range in [1-247]",
                          "Enter 64 characters only"})
    Put("contract_device", std::string("box-") + std::to_string(std::string(box).size()), box);
}
#endif

void SearchSeeds() {
  using qrv::host::Bytes;
  // 36 bytes of header and 64 of block 0. Index 36 + 4 is therefore the fifth byte of the block,
  // and 72 to 75 are its bytes 36 to 39, set to 127, 0, 0, 2.
  Bytes reply(100, 0);
  reply[0] = 0x04;
  reply[1] = 0x05;
  reply[3] = 1;
  reply[8] = 0x00;
  reply[9] = 0x01;  // the search's own reply
  reply[36 + 4] = 'K';
  reply[72] = 127;
  reply[75] = 2;
  Bytes udp = {1};  // link type 1, no SLIP part
  udp.push_back(0);
  udp.push_back(0);
  udp.push_back(0);
  // The length is written low byte first, 64 00 for the 100 bytes. The high byte is a fixed 0, so
  // the reply must stay shorter than 256 bytes.
  udp.push_back(static_cast<std::uint8_t>(reply.size()));
  udp.push_back(0);
  udp.insert(udp.end(), reply.begin(), reply.end());
  Put("search_reply", "udp", udp);
  // The controller's answer to the slot read on its Modbus TCP port:
  // transaction 1, length 19, unit 0, function 3, 16 bytes (slots 0x4041, 0x4042).
  const Bytes slots = {0x00, 0x01, 0x00, 0x00, 0x00, 0x13, 0x00, 0x03, 0x10, 0x40, 0x41, 0x40, 0x42, 0, 0, 0, 0,
                       0,    0,    0,    0,    0,    0,    0,    0};
  // The same input as the seed before, continued with one more answer, so the two differ only in
  // what the slot read brings.
  Bytes udpSlots = udp;
  udpSlots.push_back(1);  // a Modbus answer
  udpSlots.push_back(static_cast<std::uint8_t>(slots.size()));
  udpSlots.push_back(0);
  udpSlots.insert(udpSlots.end(), slots.begin(), slots.end());
  Put("search_reply", "udp-slots", udpSlots);
  const Bytes framed = comm::wire::SlipFrameWithChecksum(reply);
  // The same frame goes in twice, each time behind its length, with a single 0 between the two. As
  // above, the high length byte is a fixed 0, which holds for frames below 256 bytes.
  Bytes serial = {0, static_cast<std::uint8_t>(framed.size()), 0};
  serial.insert(serial.end(), framed.begin(), framed.end());
  serial.push_back(0);
  serial.push_back(static_cast<std::uint8_t>(framed.size()));
  serial.push_back(0);
  serial.insert(serial.end(), framed.begin(), framed.end());
  Put("search_reply", "serial", serial);
}

void SettingsSeeds() {
  const std::string folder = fuzz::TempFolder() + "/settings-seed";
  // The store is pointed at this folder by QRV_CONFIG_HOME, so the seed's values stay out of the
  // user's own settings. The folder is emptied first, as values of an earlier run would otherwise
  // be kept in the file.
  fs::remove_all(folder);
  fs::create_directories(folder);
  ::setenv("QRV_CONFIG_HOME", folder.c_str(), 1);
  using platform::SettingsRoot;
  using platform::SettingsStore;
  const std::string key = "Software\\Varnex\\Quorvin\\Settings";
  SettingsStore::SetDword(SettingsRoot::CurrentUser, key, "LanguageID", 1028);
  // Blanks at both ends, a semicolon, brackets, an equals sign, a percent sign and a tab:
  // characters that a text file of keys and values has to store in a way it can read back.
  SettingsStore::SetString(SettingsRoot::CurrentUser, key, "Path", " /opt/x y; [z]=%\ttab ");
  SettingsStore::SetValue(SettingsRoot::CurrentUser, key + "\\Bin", "Blob", {platform::SettingsType::Binary, {0, 0xFF, 0x10}});
  SettingsStore::UpdateStrings(SettingsRoot::CurrentUser, key + "\\Recent File List",
                               {{"File1", "/home/a/plant.qrv"}, {"File2", std::nullopt}});
  // The file is located and read while the variable is still set; after it is cleared, the path
  // would no longer be the temp folder's.
  Put("settings_value", "typed", FileBytes(SettingsStore::FilePath(SettingsRoot::CurrentUser)));
  ::unsetenv("QRV_CONFIG_HOME");
}

// The shipped EDS file, as UTF-8, UTF-16LE with its mark and code page 1252
// (a degree sign in a name), and one short value refused.
void EdsSeeds() {
  const Bytes shipped = FileBytes(QRV_EDS_SEED);
  const std::string text(shipped.begin(), shipped.end());
  Put("eds", "enu", shipped);
  const auto utf16 = platform::ConvertCodePage(text, 65001, 1200);
  // Here a failed conversion leaves the seed out, where DriverSeeds would write the bare mark.
  if (utf16) Put("eds", "enu-utf16le", "\xFF\xFE" + *utf16);
  std::string cp1252 = text;
  // Replaces the first occurrence, 15 characters long. The shipped file must contain this name,
  // because replace throws when find has found nothing. The literal is split after \xB0 because C
  // is a hex digit too and would be read as part of the escape.
  cp1252.replace(cp1252.find("CH0 Temperature"), 15, "CH0 Temperature \xB0" "C");
  Put("eds", "enu-cp1252", cp1252);
  Put("eds", "short-value",
      std::string("[Device]\r\nProdName = P;\r\n[Params]\r\nParam1 = 0,6,x,0x0010;\r\n[Groups]\r\n"
                  "Group1 = \"Kesto-E73\",1,1;\r\n"));
}

// The shipped drive description, and kqsim's drive replies (function byte
// first: 0 function 3, 1 function 71, 2 function 99, as the target reads it).
void DriveSeeds() {
#ifdef QRV_SOURCE_TREE
  Put("device_xml", "shipped", FileBytes(std::string(QRV_SOURCE_TREE) + "/config/Device.xml"));
#endif
  kqsim::DeviceProfile profile;
  profile.typeCode = kq20::kTypeCode;
  // The card gives the drive side something to answer for; the built-in tables must know the KQ-20
  // type, as the result of find is used directly.
  const kqsim::SimDevice card(profile, *kqsim::BlockTables::builtin().find(kq20::kTypeCode));
  kqsim::DriveSide drive = kqsim::driveFromKeys({{"groups", "2"}, {"id", "0123456789ABCDEF,V1.02"}});
  // Asks the simulated drive and keeps the reply from its third byte on, behind the pick byte.
  // When there is no reply, or one of two bytes or fewer, the seed is the pick byte alone. The
  // pick has to suit the function asked: 0 for 3, 1 for 71, 2 for 99.
  auto ask = [&](std::uint8_t pick, Bytes pdu) {
    const auto reply = drive.handle(pdu.data(), pdu.size(), card);
    Bytes seed = {pick};
    // The data after the function and byte count, as the library hands it over.
    if (reply && reply->size() > 2) seed.insert(seed.end(), reply->begin() + 2, reply->end());
    return seed;
  };
  Put("drive_reply", "model", ask(0, {3, 0x21, 0x10, 0, 1}));
  Put("drive_reply", "identification-two", ask(1, {71, 1, 7, 0, 11, 7, 0xD0, 0, 0, 0, 5, 0xFF, 0x2B, 0x0E, 1, 1}));
  // Replaces the identification the drive was made with, so the same request as before now gets
  // another answer. The requests above must run first.
  drive.identification = {"00060000FFF0FF01"};
  Put("drive_reply", "identification-one", ask(1, {71, 1, 7, 0, 11, 7, 0xD0, 0, 0, 0, 5, 0xFF, 0x2B, 0x0E, 1, 1}));
  Put("drive_reply", "group-name", ask(2, {99, 0x31, 0x01, 0, 1}));
  Put("drive_reply", "records", ask(2, {99, 0x01, 0x00, 0, 8}));
  Put("drive_reply", "records-last", ask(2, {99, 0x00, 0x60, 0, 4}));

  // Backup files of a card on firmware 1.07: every byte a pattern, and a
  // fresh record with texts.
  fw::NodeRecord record(kq20::Profile());
  auto asBytes = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
  // 1793 is 0x0701, the 7 and the 1 of firmware 1.07 with the 7 in the high byte.
  Put("dcf", "zero", asBytes(kq20::WriteDcf(record, 1793)));
  for (const auto& layout : kq20::Profile().blocks) {
    auto b = record.Block(layout.id);
    // The start value depends on the block and the count wraps at 256: block 0x0B begins at 77 and
    // goes on with 78. Bytes swapped between blocks or positions are thus easy to see.
    for (std::size_t i = 0; i < b.size(); ++i) b[i] = static_cast<std::uint8_t>(layout.id * 7 + i);
  }
  Put("dcf", "pattern", asBytes(kq20::WriteDcf(record, 1793)));
  auto b0 = record.Block(0);
  // Clears the 32 bytes from 4 to 35 before the name is copied in. The name has 11 characters, and
  // the pattern from the loop above would otherwise run on behind it. The other blocks keep that
  // pattern.
  std::fill(b0.begin() + 4, b0.begin() + 36, 0);
  const std::string name = "Drive <&> 7";
  std::copy(name.begin(), name.end(), b0.begin() + 4);
  Put("dcf", "named", asBytes(kq20::WriteDcf(record, 1793)));
}

void LanguageSeeds() {
  // The doubled backslashes put a backslash and a letter into the file, not a line end or a tab,
  // so turning them into characters is left to the reader. Menu entries are keyed once by number
  // and once by text.
  Put("language_bundle", "cht",
      std::string("[Language]\r\nLanguageId=1028\r\n[Strings]\r\n500=First\\nline\r\n503=Tab\\there\r\n"
                  "[Menu]\r\n15350=&New\r\n&File=&File\r\n[Dialog 653]\r\nCaption=Setting\r\n11250=OK\r\n"));
  // Covers a key in lower case, a quoted value, a doubled percent sign, and Str1 given twice in
  // one section with different texts.
  Put("catalogue_file", "texts",
      std::string("[UIStr]\r\nStr97=Project\r\nStr3=Name %s\r\nstr4=\"%s to %s\"\r\n"
                  "[MsgStr]\r\nStr1=%s is missing.\r\nStr2=100%% done\r\nStr1=again\r\n"));
}

// The rule-engine blocks as our grids and rule encoder write them, each
// behind its selector byte.
void Kq10RuleSeeds() {
  kq10::RuleEditor editor;
  editor.relation = 1;
  editor.conditions[0] = {6, 12, 5, "-5"};
  editor.conditions[1] = {1, 255, 2, ""};
  editor.actions[0] = {1, 7, 2, ""};
  editor.actions[1] = {5, 399, 0, "32767"};
  // The first byte is the selector and is already 0, the value for if-then rules. The same rule
  // goes into slots 0, 1 and 2, and the remaining slots stay zero.
  Bytes rules(1 + kq10::kIfThenBlockBytes, 0);
  for (std::size_t slot = 0; slot < 3; ++slot)
    kq10::RuleFromEditor(editor).Encode(std::span(rules).subspan(1 + kq10::RuleSlotOffset(slot)));
  Put("kq10_rules", "if-then", rules);

  // Fills a block with words from byte 4 on, high byte first, loads it into the grid and keeps
  // what the grid stores. Word i lies at 4 + 2i, so the 18 schedule words reach up to byte 39, and
  // size must cover the last word.
  auto grid = [](std::uint8_t selector, auto& model, std::size_t size, std::vector<std::uint16_t> words) {
    Bytes in(size, 0);
    for (std::size_t i = 0; i < words.size(); ++i) comm::wire::PutBE16(&in[4 + 2 * i], words[i]);
    model.Load(in);
    Bytes out(1 + size, 0);
    out[0] = selector;
    // Stores behind the selector byte, since the model counts its offsets from the start of the
    // block.
    model.Store(std::span(out).subspan(1));
    return out;
  };
  kq10::MyCug4 counters;
  Put("kq10_rules", "counters", grid(1, counters, kq10::kCounterBlockBytes, {0xC0FF, 0xFFEC, 0x8005, 100}));
  kq10::MyCug5 timers;
  Put("kq10_rules", "timers", grid(2, timers, kq10::kTimerRuleBlockBytes, {0x8200, 65535, 0xD000, 600}));
  kq10::MyCug6 schedules;
  Put("kq10_rules", "schedules",
      grid(3, schedules, kq10::kRtcBlockBytes, {0xA900, 5, 2025, 1, 12, 31, 8, 30, 0, 0, 0x9000, 0, 0, 0, 0, 0, 23, 59}));
}

}  // namespace

// ---- simulators' requests --------------------------------------------------

// kqsim: first byte route (0 UDP, 1 serial, 2 TCP) | 4 for ASCII | profile << 3
// (0 the KQ-40 of kq40-209.ini, 1 the KQ-50 of kq50.ini); blxsim: route (0
// manager frame, 2 serial, 3 TCP) | 4 for ASCII | profile << 3 (0 kesto.ini).
// The requests come from the host's writers: the configuration request
// header, its SLIP framing and the Modbus request builder.
void SimRequestSeeds() {
  struct Device {
    std::uint8_t profile;
    std::uint16_t type;
    comm::wire::MacAddress mac;
    std::string name;
  };
  const Device devices[] = {{0, 0x0405, {0x00, 0x18, 0x23, 0x40, 0x02, 0x09}, "kq40"},
                            {1, 0x0017, {0x00, 0x18, 0x23, 0x50, 0x01, 0x20}, "kq50"}};
  for (const Device& d : devices) {
    // Header and payload in one piece, without link framing; the UDP seed uses it as it is, the
    // serial seed wraps it in SLIP.
    auto request = [&](std::uint16_t command, std::uint16_t block, const Bytes& payload) {
      comm::wire::RequestHeader h;
      h.SetTypeCode(d.type);
      h.SetVersion(1);
      h.SetTransactionId(0x01020304);
      h.SetCommand(command);
      h.SetMac(d.mac);
      h.SetBlockId(block);
      Bytes out(h.data(), h.data() + comm::wire::RequestHeader::kSize);
      out.insert(out.end(), payload.begin(), payload.end());
      return out;
    };
    // Block 46's payload starts zeroed, so the four letters copied to 12 and to 76 end in zeros
    // without a terminator being copied.
    Bytes mail(140, 0);
    comm::wire::PutBE32(mail.data(), 0x20000000);
    std::memcpy(mail.data() + 12, "user", 4);
    std::memcpy(mail.data() + 76, "pass", 4);
    // The requests have even commands, 0, 2 and 4; the replies built earlier carry the odd number
    // that follows.
    const std::pair<std::string, Bytes> frames[] = {
        {"search", request(0, 0, {})}, {"read-0", request(2, 0, {})}, {"write-46", request(4, 46, mail)}};
    const std::uint8_t profile = static_cast<std::uint8_t>(d.profile << 3);
    for (const auto& [what, frame] : frames) {
      Bytes udp{profile};
      udp.insert(udp.end(), frame.begin(), frame.end());
      Put("kqsim_requests", d.name + "-udp-" + what, udp);
      const Bytes framed = comm::wire::SlipFrameWithChecksum(frame);
      // Serial seeds have a second byte in front of the frame, half the frame's length; UDP seeds
      // go straight from the route byte to the data. For the KQ-50 the first byte is 8 + 1 = 9.
      Bytes serial{static_cast<std::uint8_t>(profile | 1), static_cast<std::uint8_t>(framed.size() / 2)};
      serial.insert(serial.end(), framed.begin(), framed.end());
      Put("kqsim_requests", d.name + "-serial-" + what, serial);
    }
  }
  using comm::io::ModbusFraming;
  const Bytes probe = {0x00, 0x00, 0x00, 0x02};
  const Bytes registers = {0x15, 0x6A, 0x00, 0x01};
  const std::pair<ModbusFraming, std::string> framings[] = {
      {ModbusFraming::Rtu, "rtu"}, {ModbusFraming::Ascii, "ascii"}, {ModbusFraming::Tcp, "tcp"}};
  for (const auto& [framing, name] : framings) {
    // The simulators number their routes differently: RTU, ASCII and TCP are 1, 5 and 2 for kqsim
    // but 2, 6 and 3 for blxsim. With the KQ-50 profile added, kqsim's bytes become 0x09, 0x0D and
    // 0x0A.
    const std::uint8_t kqRoute = framing == ModbusFraming::Tcp ? 2 : framing == ModbusFraming::Ascii ? 1 | 4 : 1;
    const std::uint8_t blxRoute = framing == ModbusFraming::Tcp ? 3 : framing == ModbusFraming::Ascii ? 2 | 4 : 2;
    Bytes stream;
    // Two requests lie back to back in one stream, so the simulator must find the end of the first
    // before it can answer the second.
    for (const auto& [function, data] : {std::pair{0x67, probe}, std::pair{3, registers}}) {
      const Bytes r = comm::io::BuildRequest(framing, 1, function, data.data(), data.size(), 0x0102);
      stream.insert(stream.end(), r.begin(), r.end());
    }
    const bool serial = framing != ModbusFraming::Tcp;
    Bytes kq{static_cast<std::uint8_t>(kqRoute | (1 << 3))};  // the KQ-50
    Bytes blx{blxRoute};
    // As with the configuration frames, the extra byte belongs to the serial routes; on TCP the
    // target would take it for data.
    if (serial) {
      kq.push_back(static_cast<std::uint8_t>(stream.size() / 2));
      blx.push_back(static_cast<std::uint8_t>(stream.size() / 2));
    }
    kq.insert(kq.end(), stream.begin(), stream.end());
    blx.insert(blx.end(), stream.begin(), stream.end());
    Put("kqsim_requests", "kq50-modbus-" + name, kq);
    Put("blxsim_requests", "kesto-modbus-" + name, blx);
  }
}

// ---- the simulators' own readers ---------------------------------------------

// The shipped profiles and block tables as they stand; control lines as the
// tests and READMEs give them; frames of the register tunnel as a client
// sends them (the header by the protocol's own writer) with the replies.
void SimReaderSeeds() {
  const std::string tree = QRV_SOURCE_TREE;
  Put("blocks_conf", "shipped", FileBytes(tree + "/sim/kqsim/profiles/blocks.conf"));
  for (const char* name : {"kq50.ini", "kq10-106.ini", "kq20-107-drive.ini", "kq40-209.ini", "kq30-155-master.ini"})
    Put("kqsim_profile", name, FileBytes(tree + "/sim/kqsim/profiles/" + name));
  for (const char* name : {"kesto.ini", "orunel.ini", "ilkara.ini", "orunel-tool.ini"})
    Put("blxsim_profile", name, FileBytes(tree + "/sim/blxsim/profiles/" + name));
  Put("kqsim_control", "commands",
      std::string("help\ndevices\nfault 0 silent\nfaults 0\nblock 0 0\nset-block 0 0 4 41424344\nreg 0 0 1 2\n"
                  "input 0 3 1\ncounting 0 1\npassword 0 abcd\nlock 0\nlog\nlog-clear\nreset 0\nreset\n"));
  // One fault is addressed by MAC, the KQ-50's of SimRequestSeeds, and one names a fault kind that
  // is made up.
  Put("kqsim_control", "faults", std::string("fault 00:18:23:50:01:20 silent\nfault 0 bogus\nfaults 1\n"));
  Put("blxsim_control", "commands",
      std::string("help\nmodules\nstate\nreg 0 0xFFFF 1 2 3\nreg 0 0xFFFE 1 2\nmem 1/1 data 0x1000 4\n"
                  "set-mem 1/1 data 0x1000 0102\ndump 1/1 data 0x1000 4 dump.bin\npreload 1/1 data 0x1000 dump.bin\n"
                  "oversize 1/1 everything\nfault controller silent\nlog\nlog-clear\nreset\n"));

  // sim_log_mask: route byte (0 frame, 1 RTU, 2 ASCII), request length, request, reply.
  comm::wire::RequestHeader h;
  h.SetTypeCode(0x0017);
  h.SetVersion(1);
  h.SetTransactionId(0x01020304);
  h.SetCommand(6);
  h.SetMac({0x00, 0x18, 0x23, 0x50, 0x01, 0x20});
  Bytes header(h.data(), h.data() + comm::wire::RequestHeader::kSize);
  std::memcpy(header.data() + 20, "Pw9!", 4);
  // Wraps a register transfer in the tunnel's PDU. A read has six bytes of data, so 3 words and a
  // PDU of 14 bytes. The login write has 6 + 1 + 36 = 43 bytes, padded to 44, so 22 words and 52
  // bytes.
  auto transfer = [](std::uint16_t command, std::uint16_t first, const Bytes& bytes, std::uint16_t registers) {
    Bytes data{static_cast<std::uint8_t>(command >> 8), static_cast<std::uint8_t>(command),
               static_cast<std::uint8_t>(first >> 8), static_cast<std::uint8_t>(first),
               static_cast<std::uint8_t>(registers >> 8), static_cast<std::uint8_t>(registers)};
    if (command == 16) data.push_back(static_cast<std::uint8_t>(bytes.size()));
    data.insert(data.end(), bytes.begin(), bytes.end());
    // The length is given in words, so an odd number of bytes gets a zero at its end; a write
    // always needs it when its data is even, because of the single count byte.
    if (data.size() % 2) data.push_back(0);
    const auto words = static_cast<std::uint16_t>(data.size() / 2);
    Bytes pdu{36, 1, 0, 108, 0, 254, static_cast<std::uint8_t>(words >> 8), static_cast<std::uint8_t>(words)};
    pdu.insert(pdu.end(), data.begin(), data.end());
    return pdu;
  };
  // The second byte counts what follows it, the four fixed bytes and the data: 40 for a header, 68
  // for block 0, and 4 for the empty answer to a write.
  auto reply = [](std::uint8_t command, const Bytes& bytes) {
    Bytes pdu{36, static_cast<std::uint8_t>(4 + bytes.size()), 1, 0, command, static_cast<std::uint8_t>(bytes.size())};
    pdu.insert(pdu.end(), bytes.begin(), bytes.end());
    return pdu;
  };
  Bytes block0(64, 0);
  comm::wire::PutBE32(block0.data(), 0x08000000);
  std::memcpy(block0.data() + 48, "Nw3$", 4);
  const std::pair<std::string, std::pair<Bytes, Bytes>> exchanges[] = {
      {"login", {transfer(16, 0, header, 18), reply(16, {})}},
      {"header-read", {transfer(3, 0, {}, 18), reply(3, header)}},
      {"password", {transfer(16, 0x1000, block0, 32), reply(16, {})}},
      {"block0-read", {transfer(3, 0x1000, {}, 32), reply(3, block0)}},
  };
  // Both routes get the same PDUs without any line framing, so the seeds differ in the route byte
  // and the name. The request's length must fit one byte; the longest here, the write of block 0,
  // has 80.
  for (std::uint8_t route : {1, 2}) {
    for (const auto& [what, exchange] : exchanges) {
      Bytes seed{route, static_cast<std::uint8_t>(exchange.first.size())};
      seed.insert(seed.end(), exchange.first.begin(), exchange.first.end());
      seed.insert(seed.end(), exchange.second.begin(), exchange.second.end());
      Put("sim_log_mask", (route == 1 ? "rtu-" : "ascii-") + what, seed);
    }
  }
  // Route 0 holds the plain login header, 36 bytes long, and ends there with no reply behind it.
  Bytes frame{0, static_cast<std::uint8_t>(header.size())};
  frame.insert(frame.end(), header.begin(), header.end());
  Put("sim_log_mask", "frame-login", frame);
}

// ---- host files: QRV.ini, About.ini, commap.ini ----------------------------------

void HostFileSeeds() {
  // Left as constructed, so the serial seed shows the default settings as they are saved.
  qrv::host::LinkSettings serial;
  qrv::host::LinkSettings ethernet;
  ethernet.CommType = qrv::host::kLinkEthernet;
  ethernet.IPAddress = 0x7F000001;
  qrv::host::LinkSettings manager;
  manager.CommType = qrv::host::kLinkManager;
  manager.TalvexPort = -1;
  manager.TalvexDrv = 3;
  manager.TalvexDrvID = 2;
  manager.TalvexInter = qrv::host::kManagerEthernet;
  const std::pair<const char*, qrv::host::LinkSettings> settings[] = {
      {"serial", serial}, {"ethernet", ethernet}, {"manager", manager}};
  for (const auto& [name, s] : settings) {
    // The three settings use one file name; without removing the file, keys of the previous link
    // could stay in the next seed.
    const std::string path = Fresh("QRV.ini");
    std::string error;
    if (!qrv::host::SaveCommConf(path, s, &error)) {
      std::fprintf(stderr, "QRV.ini: %s\n", error.c_str());
      std::exit(1);
    }
    Put("qrv_ini", name, FileBytes(path));
  }
  Put("about_ini", "shipped", FileBytes(std::string(QRV_SOURCE_TREE) + "/config/About.ini"));
  const std::string about = Fresh("About.ini");
  platform::IniWriteStrings(about, "AboutDlg", {{"version", "Version: 2.0"}, {"copyright", "(c) test"}, {"ProductID", "X-1"}});
  Put("about_ini", "written", FileBytes(about));
  // Mixes both comment signs, a commented-out port, a key in lower case with blanks round the
  // equals sign, and a high port number.
  Put("commap_ini", "lines", std::string("# ports of this machine\n[COM]\nCOM1=/dev/ttyUSB0\ncom12 = /dev/ttyACM1\n; COM3=/dev/null\nCOM255=/dev/pts/7\n"));
}

// ---- host start: Modules.ini, the tool-start text -----------------------------

void ModulesIniSeeds() {
  Put("modules_ini", "shipped", FileBytes(std::string(QRV_SOURCE_TREE) + "/config/Modules.ini"));
  const std::string path = Fresh("Modules.ini");
  // Two type codes, 4041 and 4042, name the same module, so a reader must not take the module's
  // name as unique.
  platform::IniWriteStrings(path, "ModuleCode",
                            {{"0405", "Yes,Yes,KQ-40,Ethernet,KQ-40.dll"},
                             {"0204", "No,Yes,KQ-20,Communication Card,KQ-20.dll"},
                             {"4041", "Yes,No,KQ-90,BLX,KQ-90.dll"},
                             {"4042", "Yes,No,KQ-90,BLX,KQ-90.dll"}});
  Put("modules_ini", "written", FileBytes(path));
}

// The tool-start text another tool gives (language, 0, link type, port or
// address, product), as one argument and as separate ones.
void QuorvinArgsSeeds() {
  const std::pair<const char*, const char*> starts[] = {
      {"serial", "1033 0 0 3 00060000FF000003"},
      {"ethernet", "2052 0 1 127.0.0.1 00060000FF000104"},
      {"keep-link", "1028 1 1 127.0.0.1 0405"},
  };
  for (const auto& [name, text] : starts) {
    const std::string line = text;
    Put("quorvin_args", std::string(name) + "-one", line);
    std::string separate = line;
    // Works on a copy and turns the four blanks into zero bytes, which leaves five arguments with
    // no zero after the last. Put's text overload keeps these zeros, as it goes by the string's
    // length.
    std::replace(separate.begin(), separate.end(), ' ', '\0');
    Put("quorvin_args", std::string(name) + "-separate", separate);
  }
}

int main(int argc, char** argv) {
  // Exactly one argument is accepted; otherwise the usage goes to stderr and the status is 2,
  // which tells a wrong call from the 1 of a failed write.
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  // Has to stand before the calls below, because each of them writes through Put.
  g_root = argv[1];
  IniSeeds();
  DeviceTextSeeds();
  ArchiveSeeds();
  ProtocolSeeds();
  Kq10ProtocolSeeds();
  Kq10RuleSeeds();
  Kq10BlockSeeds();
  Kq20ProtocolSeeds();
  SlipSeeds();
  DocumentSeeds();
  ModbusSeeds();
  ManagerStreamSeeds();
  ProjectSeeds();
  DriverSeeds();
  IpListSeeds();
  ManagerMessageSeeds();
  TableSeeds();
  ClipboardSeeds();
  Ipv4PasteSeeds();
#ifdef QRV_WITH_EXPLORE_SEEDS
  RecordedWalkSeeds();
  ContractDeviceSeeds();
#endif
  SearchSeeds();
  SettingsSeeds();
  LanguageSeeds();
#ifdef QRV_WITH_KQ90_SEEDS
  // Put has two overloads, so its name alone cannot be turned into the PutFn; the lambda picks the
  // one for bytes.
  fuzzseeds::Kq90Seeds([](const std::string& t, const std::string& n, const Bytes& b) { Put(t, n, b); });
#endif
  EdsSeeds();
  DriveSeeds();
  SimRequestSeeds();
  ModulesIniSeeds();
  QuorvinArgsSeeds();
  SimReaderSeeds();
  HostFileSeeds();
#ifdef QRV_WITH_BRELLIX_SEEDS
  fuzzseeds::BrellixSeeds([](const std::string& t, const std::string& n, const Bytes& b) { Put(t, n, b); });
#endif
  return 0;
}
