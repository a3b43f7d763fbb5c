// The host and a module share one set of link settings and one serialize
// buffer, whichever object or binding they go through.
#include <arpa/inet.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <tuple>
#include <vector>

#include "comm/library_binding.h"
#include "comm/ravlink.h"
#include "comm/tests/probe/probe_view.h"


namespace {

// A null pointer must not reach std::string, so an unset variable gives an empty folder.
std::string BinFolder() {
  const char* dir = std::getenv("QRV_BIN_DIR");
  return dir ? dir : "";
}

TEST(SerializeBuffer, OneBufferForEveryObject) {
  CRavlink host, module;
  std::vector<unsigned char> state(10240);
  // The cast keeps the low 8 bits: index 37 gives 259, stored as 3. As 7 is odd, 256 bytes pass
  // before the pattern repeats, so shifted bytes show up in the compare.
  for (std::size_t i = 0; i < state.size(); ++i) state[i] = static_cast<unsigned char>(i * 7);
  ASSERT_EQ(module.SetSerializeData(state.data(), 10240), 1);

  std::vector<unsigned char> read(10240, 0);
  EXPECT_EQ(host.GetSerializeData(read.data()), 10240);
  EXPECT_EQ(read, state);

  // A store that does not fit is refused whole and keeps the earlier bytes.
  std::vector<unsigned char> tooBig(10241, 0xAB);
  EXPECT_EQ(host.SetSerializeData(tooBig.data(), 10241), 0);
  EXPECT_EQ(host.SetSerializeData(nullptr, 5), 0);
  EXPECT_EQ(host.SetSerializeData(state.data(), -1), 0);
  // Cleared so that the compare below cannot pass on bytes left from the first read.
  std::fill(read.begin(), read.end(), 0);
  EXPECT_EQ(module.GetSerializeData(read.data()), 10240);
  EXPECT_EQ(read, state);

  const unsigned char small[] = {1, 2, 3};
  // A shorter store replaces the length too: the next get returns 3, not 10240.
  ASSERT_EQ(host.SetSerializeData(small, 3), 1);
  EXPECT_EQ(module.GetSerializeData(read.data()), 3);
}

TEST(SharedSettings, ModuleSeesWhatTheHostSet) {
  comm::SetLibraryFolderForTesting(BinFolder());
  std::string fatal;
  auto zentlink = comm::BindZentlink(comm::ZentlinkBinding::Host, &fatal);
  ASSERT_TRUE(zentlink) << fatal;

  // The host applies its settings to both libraries.
  const std::uint32_t device = 0xC0A80105;  // 192.168.1.5
  zentlink->SetCommType(1);
  zentlink->SetCOMPortNum(4);
  zentlink->SetRemoteIPAddr(htonl(device));
  CRavlink host;
  host.SetCommType(1);
  host.SetSerialNum(4);
  host.SetRemoteIPAddr(htonl(device));
  const unsigned char state[] = {0x42, 0x00};
  host.SetSerializeData(state, 2);

  // RTLD_LOCAL keeps the module's symbols from serving libraries loaded later, and RTLD_NOW makes
  // an unresolved function fail here instead of at its first call.
  void* probe = dlopen(QRV_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_TRUE(probe) << dlerror();
  using ProbeFn = int (*)(const char*, ProbeView*);
  // Nothing checks this cast: ProbeFn has to match the signature of the probe's extern "C"
  // function.
  auto view = reinterpret_cast<ProbeFn>(dlsym(probe, "ProbeModuleView"));
  ASSERT_TRUE(view);
  ProbeView seen{};
  ASSERT_EQ(view(BinFolder().c_str(), &seen), 0);
  EXPECT_EQ(seen.ravlinkCommType, 1);
  EXPECT_EQ(seen.ravlinkSerialNum, 4);
  EXPECT_EQ(seen.ravlinkRemoteNet, htonl(device));   // CRavlink gives back what was set
  EXPECT_EQ(seen.zentlinkCommType, 1);
  EXPECT_EQ(seen.zentlinkComPort, 4);
  EXPECT_EQ(seen.zentlinkRemoteHost, device);        // Zentlink answers in host order
  EXPECT_EQ(seen.serializeLength, 2);
  EXPECT_EQ(seen.serializeFirst, 0x42);

  // Zentlink's serialize calls reach the same buffer.
  unsigned char buffer[10240] = {};
  // The probe has released its own binding by now, so this also shows that the host's stays
  // usable.
  EXPECT_EQ(zentlink->GetSerializeData(buffer), 2);
  EXPECT_EQ(buffer[0], 0x42);
  dlclose(probe);
}

TEST(SharedSettings, GettersReturnWhatTheSettersStored) {
  comm::SetLibraryFolderForTesting(BinFolder());
  std::string fatal;
  auto z = comm::BindZentlink(comm::ZentlinkBinding::All, &fatal);
  ASSERT_TRUE(z) << fatal;
  z->SetStationAddr(247);
  z->SetModbusMode(2);
  z->SetCOMPortBaudrate(38400);
  z->SetCOMPortParam(8, 1, 2);
  int d = 0, p = 0, s = 0;
  z->GetCOMPortParam(&d, &p, &s);
  EXPECT_EQ(z->GetStationAddr(), 247);
  EXPECT_EQ(z->GetModbusMode(), 2);
  EXPECT_EQ(z->GetCOMPortBaudrate(), 38400);
  EXPECT_EQ((std::vector<int>{d, p, s}), (std::vector<int>{8, 1, 2}));
  // Codes 0 to 5 are 7 data bits and 6 to 11 are 8; inside each six, parity 2, 1 and 0 take two
  // codes apiece, one per stop bit count. So 8, 1, 2 is 6 + 2 + 1 = 9.
  EXPECT_EQ(z->GetCOMPortFormat(), 9);  // "8, Odd, 2", from the parameters stored
  z->SetCOMPortFormat(4);               // "7, None, 1"
  EXPECT_EQ(z->GetCOMPortFormat(), 4);
  z->GetCOMPortParam(&d, &p, &s);
  EXPECT_EQ((std::vector<int>{d, p, s}), (std::vector<int>{7, 0, 1}));
  z->SetCOMPortFormat(12);  // no such code: nothing changes
  EXPECT_EQ(z->GetCOMPortFormat(), 4);
  // Stop 0 counts as one stop bit, so 8, 2, 0 gives 6; 6 data bits have no code and give -1.
  const std::tuple<int, int, int, int> formats[] = {
      {7, 2, 1, 0}, {7, 1, 2, 3}, {8, 0, 1, 10}, {8, 0, 2, 11}, {8, 2, 0, 6}, {6, 0, 1, -1}};
  for (auto [bits, parity, stop, code] : formats) {
    z->SetCOMPortParam(bits, parity, stop);
    EXPECT_EQ(z->GetCOMPortFormat(), code) << bits << parity << stop;
  }

  CRavlink r;
  // Rebuilds the parameters from the code: 9 gives 8 data bits, 9 % 6 = 3 so parity 1, and 9 % 2 +
  // 1 = 2 stop bits.
  for (int code = 0; code < 12; ++code) {
    int dataBits = code < 6 ? 7 : 8;
    int parity = (code % 6) < 2 ? 2 : (code % 6) < 4 ? 1 : 0;
    EXPECT_EQ(r.GetSerialFormat(dataBits, parity, code % 2 + 1), code);
  }
  EXPECT_EQ(r.GetSerialFormat(8, 0, 0), 10);  // a DCB one-stop-bit code
}

}  // namespace
