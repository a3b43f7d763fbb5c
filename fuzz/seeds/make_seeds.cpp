// Writes the seed corpus of every fuzz target: valid inputs made by the
// program's own writers (archive, project, node file, module state, INI,
// framing), so the fuzzer starts from what real files and replies look like.
//
//   fuzz_seeds <corpus folder>   (normally fuzz/corpus of the source tree)
#include <tinyxml2.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "comm/io/modbus_frame.h"
#ifdef QRV_WITH_BRELLIX_SEEDS
#include "fuzz/seeds/brellix_seeds.h"
#endif
#include "common/core/ini.h"
#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "host/core/driver_list.h"
#include "host/core/ip_list.h"
#include "host/core/project_file.h"
#include "modules/framework/core/byte_order.h"
#include "modules/framework/core/kq40_profile.h"
#include "modules/kq10/core/kq10_profile.h"
#include "modules/kq20/core/kq20_profile.h"
#include "modules/framework/core/slip.h"
#include "platform/archive.h"
#include "platform/codepage.h"
#include "platform/file_util.h"

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

namespace {

fs::path g_root;

void Put(const std::string& target, const std::string& name, const Bytes& bytes) {
  const fs::path dir = g_root / target;
  fs::create_directories(dir);
  std::string error;
  if (!platform::WriteFileAtomic((dir / ("seed-" + name)).string(), bytes, &error)) {
    std::fprintf(stderr, "%s/%s: %s\n", target.c_str(), name.c_str(), error.c_str());
    std::exit(1);
  }
}

void Put(const std::string& target, const std::string& name, const std::string& text) {
  Put(target, name, Bytes(text.begin(), text.end()));
}

Bytes FileBytes(const std::string& path) { return fuzz::ReadTempFile(path); }

std::string Fresh(const std::string& name) {
  const std::string path = fuzz::TempFolder() + "/" + name;
  fs::remove(path);
  return path;
}

// ---- INI -------------------------------------------------------------------

void IniSeeds() {
  const std::string path = Fresh("typed.ini");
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

  Put("ini", "crlf-comments",
      "\xEF\xBB\xBF; settings\r\n[Link]\r\nCommType = 1\r\nRemote=\"192.168.1.5\"\r\n\r\n"
      "[link]\r\nCommType=2\r\n[Broken\r\nno equals here\r\n");
}

// ---- archive ---------------------------------------------------------------

void ArchiveSeeds() {
  // Eight bytes choose the reads: strings, numbers and bytes mixed.
  const Bytes ops = {0x3F, 0xE6, 0x1B, 0x7E, 0xFF, 0x96, 0x2D, 0xB4};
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
  seed("long", {std::string(300, 'x')});
  // A wide string: 0xFF, 0xFFFE, then a length in characters and UTF-16.
  platform::ArchiveWriter wide;
  wide.WriteBytes(Bytes(8, 0xFF).data(), 8);
  wide.WriteU8(0xFF);
  wide.WriteU16(0xFFFE);
  wide.WriteU8(3);
  const std::uint8_t utf16[] = {'K', 0, 'Q', 0, 0xAC, 0x20};
  wide.WriteBytes(utf16, sizeof utf16);
  Put("archive", "wide", wide.Bytes());
}

// ---- module configuration protocol ----------------------------------------

fw::RequestHeader ReplyHeader(std::uint16_t status, std::uint16_t block, std::uint8_t macLast,
                              std::uint16_t typeCode = kq40::kTypeCode) {
  fw::RequestHeader h;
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
  const fw::RequestHeader h = ReplyHeader(status, block, macLast, typeCode);
  Bytes out(h.data(), h.data() + fw::RequestHeader::kSize);
  for (std::size_t i = 0; i < body; ++i) out.push_back(static_cast<std::uint8_t>(block + i));
  if (block == 0 && body >= 40) {
    std::memcpy(out.data() + 36 + fw::kBlock0NameOffset, "node", 4);
    fw::PutBE32(out.data() + 36 + fw::kBlock0IpOffset, 0x7F000000u + macLast);
  }
  return out;
}

// Mode byte, then per reply: flags, 16-bit length, bytes.
class Script {
 public:
  explicit Script(std::uint8_t mode) { m_bytes.push_back(mode); }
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

void ProtocolSeeds() {
  const fw::ModuleProfile& p = kq40::Profile();
  for (std::uint8_t serial : {0, 4}) {
    const std::uint8_t flags = serial ? 3 : 1;  // answer, and framed on the serial line
    const std::string link = serial ? "serial-" : "udp-";
    Script search(0 | serial);
    for (std::uint8_t mac = 1; mac <= 3; ++mac) search.Add(Reply(0, 0, mac, 64), flags);
    Put("module_protocol", link + "search", search.bytes());

    Script read(1 | serial);
    for (std::uint16_t id : p.BlockListFor(209))
      read.Add(Reply(fw::kStatusReadOk, id, 1, p.FindBlock(id)->size), flags);
    Put("module_protocol", link + "read", read.bytes());

    // Block 3 (index 3 of the table) written, then read back.
    Script write(static_cast<std::uint8_t>(2 | serial | (3 << 3)));
    write.Add(Reply(fw::kStatusWriteOk, 3, 1, 0), flags);
    write.Add(Reply(fw::kStatusReadOk, 3, 1, 32), flags);
    Put("module_protocol", link + "write", write.bytes());

    Script login(3 | serial);
    login.Add(Reply(fw::kCmdLogin + 1, 0, 1, 0), flags);
    Put("module_protocol", link + "login", login.bytes());
  }
}

// KQ-10's frames as its devices send them: 98-byte search replies, the
// thirteen blocks with block 0x08 short, a write of block 0x22 read back.
void Kq10ProtocolSeeds() {
  const fw::ModuleProfile& p = kq10::Profile();
  for (std::uint8_t serial : {0, 4}) {
    const std::uint8_t flags = serial ? 3 : 1;
    const std::string link = serial ? "kq10-serial-" : "kq10-udp-";
    Script search(0 | serial);
    for (std::uint8_t mac = 1; mac <= 3; ++mac) search.Add(Reply(1, 0, mac, 62, kq10::kTypeCode), flags);
    Put("module_protocol", link + "search", search.bytes());

    Script read(1 | serial);
    for (std::uint16_t id : p.BlockListFor(106)) {
      const std::size_t body = id == kq10::kMappingBlock ? 68 : p.FindBlock(id)->size;
      read.Add(Reply(fw::kStatusReadOk, id, 1, body, kq10::kTypeCode), flags);
    }
    Put("module_protocol", link + "read", read.bytes());

    // Block 0x22, index 6 of the table, written and read back.
    Script write(static_cast<std::uint8_t>(2 | serial | (6 << 3)));
    write.Add(Reply(fw::kStatusWriteOk, kq10::kComBlock, 1, 32, kq10::kTypeCode), flags);
    write.Add(Reply(fw::kStatusReadOk, kq10::kComBlock, 1, 32, kq10::kTypeCode), flags);
    Put("module_protocol", link + "write", write.bytes());
  }
}

// KQ-20's frames: 98-byte search replies, the six blocks of firmware 1.07,
// a write of the whole alarm block (0x2A, index 4 of the table) read back.
void Kq20ProtocolSeeds() {
  const fw::ModuleProfile& p = kq20::Profile();
  for (std::uint8_t serial : {0, 4}) {
    const std::uint8_t flags = serial ? 3 : 1;
    const std::string link = serial ? "kq20-serial-" : "kq20-udp-";
    Script search(0 | serial);
    for (std::uint8_t mac = 1; mac <= 3; ++mac) search.Add(Reply(1, 0, mac, 62, kq20::kTypeCode), flags);
    Put("module_protocol", link + "search", search.bytes());

    Script read(1 | serial);
    for (std::uint16_t id : p.BlockListFor(107))
      read.Add(Reply(fw::kStatusReadOk, id, 1, p.FindBlock(id)->size, kq20::kTypeCode), flags);
    Put("module_protocol", link + "read", read.bytes());

    Script write(static_cast<std::uint8_t>(2 | serial | (4 << 3)));
    write.Add(Reply(fw::kStatusWriteOk, kq20::kAlarmBlock, 1, 1156, kq20::kTypeCode), flags);
    write.Add(Reply(fw::kStatusReadOk, kq20::kAlarmBlock, 1, 1156, kq20::kTypeCode), flags);
    Put("module_protocol", link + "write", write.bytes());
  }
}

void SlipSeeds() {
  const fw::RequestHeader h = ReplyHeader(fw::kCmdRead, 3, 1);
  Bytes frame(h.data(), h.data() + fw::RequestHeader::kSize);
  frame.push_back(fw::kSlipEnd);  // bytes that need escaping
  frame.push_back(fw::kSlipEsc);
  const std::size_t n = frame.size();
  frame.push_back(fw::ChecksumByte(frame.data(), n));
  frame.resize(fw::SlipWorstCase(n + 1));
  frame.resize(fw::SlipEncode(frame.data(), n + 1, frame.size()));
  Put("slip", "request", frame);
}

// ---- module state and node file --------------------------------------------

void DocumentSeeds() {
  fuzz::FuzzDocument d(fuzz::TempFolder() + "/Config");
  d.AddNode(1, 0x7F000002);
  d.AddNode(2, 0x7F000003, 0x0203);
  d.doc->Nodes()[0].selected = 1;
  d.doc->StoreToHost();
  Put("module_state", "two-nodes", d.state.bytes);
  Put("module_state", "empty", Bytes{0, 0, 0, 0});
  {
    fuzz::FuzzDocument kq10(fuzz::TempFolder() + "/Config", kq10::Profile(), nullptr);
    kq10.AddNode(1, 0x7F000002, 0x0106);
    kq10.AddNode(2, 0x7F000003, 0x0105);
    kq10.doc->StoreToHost();
    Put("module_state", "kq10-two-nodes", kq10.state.bytes);
  }
  {
    fuzz::FuzzDocument kq20(fuzz::TempFolder() + "/Config", kq20::Profile(), nullptr);
    kq20.AddNode(1, 0x7F000002, 0x0106);
    kq20.AddNode(2, 0x7F000003, 0x0107);
    kq20.doc->StoreToHost();
    Put("module_state", "kq20-two-nodes", kq20.state.bytes);
  }

  const std::string path = Fresh("node.kq4");
  d.doc->ExportNodeConfigTo(path);
  Put("node_file", "kq40", FileBytes(path));
}

// ---- Modbus ----------------------------------------------------------------

void ModbusSeeds() {
  using comm::io::ModbusFraming;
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
      const Bytes reply = comm::io::BuildRequest(framings[i].first, 7, replyPdu[0],
                                                 replyPdu.data() + 1, replyPdu.size() - 1, 0x1234);
      in.insert(in.end(), reply.begin(), reply.end());
      Put("modbus_reply", framings[i].second + "-" + name, in);
    };
    seed("read-registers", 3, {0, 0, 0, 2}, {3, 4, 0x12, 0x34, 0x56, 0x78});
    seed("read-coils", 1, {0, 0, 0, 10}, {1, 2, 0xFF, 0x03});
    seed("write-register", 6, {0, 1, 0, 9}, {6, 0, 1, 0, 9});
    seed("exception", 3, {0, 0, 0, 2}, {0x83, 2});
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
    if (port > 0) e->InsertNewChildElement("ComInfo")->SetAttribute("PortNumber", port);
    doc.InsertEndChild(e);
  };
  driver("Serial Driver", 11, 1, 3);
  driver("USB Driver", 12, 2, 7);
  driver("Ethernet Driver", 20, 3, 0);
  tinyxml2::XMLPrinter printer;
  doc.Print(&printer);
  const std::string text = printer.CStr();
  Put("driver_list", "utf8", text);
  const auto utf16 = platform::ConvertCodePage(text, 65001, 1200);
  Put("driver_list", "utf16", std::string("\xFF\xFE") + utf16.value_or(""));
}

void IpListSeeds() {
  const std::string path = Fresh("IPList.ini");
  qrv::host::SaveIPList(path, {"192.168.1.5", "10.0.0.1", "127.0.0.2"});
  Put("ip_list", "host", FileBytes(path));

  const std::string folder = fuzz::TempFolder() + "/SeedConfig";
  fs::remove_all(folder);
  fuzz::FuzzDocument d(folder);
  d.AddNode(1, 0x7F000002);
  d.AddNode(3, 0x0A000001);
  d.doc->AddFoundIPsToList();
  Put("ip_list", "module", FileBytes(folder + "/IPList.ini"));
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  g_root = argv[1];
  IniSeeds();
  ArchiveSeeds();
  ProtocolSeeds();
  Kq10ProtocolSeeds();
  Kq20ProtocolSeeds();
  SlipSeeds();
  DocumentSeeds();
  ModbusSeeds();
  ProjectSeeds();
  DriverSeeds();
  IpListSeeds();
#ifdef QRV_WITH_BRELLIX_SEEDS
  fuzzseeds::BrellixSeeds([](const std::string& t, const std::string& n, const Bytes& b) { Put(t, n, b); });
#endif
  return 0;
}
