// DriverInfo.dri, the communication manager's driver list: any bytes (UTF-16
// with a byte-order mark or not) answer every query without harm.
#include <string>

#include "fuzz/support/check.h"
#include "host/core/driver_list.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  qrv::host::CTalvex talvex;
  talvex.SetDriverInfo(data, size);
  const int count = talvex.GetDriverCount();
  FUZZ_CHECK(count >= 0);
  for (int i = 0; i < count && i < 16; ++i) {
    const std::string name = talvex.GetDriverName(i);
    talvex.GetDriverID(name);
    talvex.GetCommInterface(name);
    talvex.GetPortNumber(name);
  }
  FUZZ_CHECK(talvex.GetDriverName(count).empty());
  FUZZ_CHECK(talvex.GetDriverName(-1).empty());
  return 0;
}
