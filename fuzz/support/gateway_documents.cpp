// The module targets on the gateway family: the input's first byte chooses
// the KQ-30, KQ-31 or KQ-32 document, the rest is the target's input.
#include <cstdint>
#include <iterator>
#include <memory>

#include "fuzz/support/framework_fakes.h"
#include "fuzz/support/temp_files.h"
#include "modules/gateway/core/gateway_document_core.h"
#include "modules/gateway/kq30/core/kq30_profile.h"
#include "modules/gateway/kq31/core/kq31_profile.h"
#include "modules/gateway/kq32/core/kq32_profile.h"

namespace fuzz {
namespace {

// The monitor pages' Modbus link: nothing answers.
class NoModbus : public fw::ModbusLink {
 public:
  int OpenModbusSerial(const char*, int, int, char, int, int) override { return -1; }
  int OpenModbusTCPSocket(std::uint32_t) override { return -1; }
  int CloseSerial() override { return 0; }
  int CloseSocket() override { return 0; }
  int ReadSelect(int) override { return 0; }
  int RequestData(int, int, const unsigned char*, int) override { return -1; }
  int ResponseData(int*, int*, unsigned char*) override { return -1; }
};

FakeDocument& Gateway(const fw::ModuleProfile& profile, const std::string& name) {
  static NoModbus modbus;
  return *new FakeDocument(TempFolder() + "/Config-" + name, [&profile](fw::DocumentServices services) {
    return std::make_unique<gw::GatewayDocumentCore>(profile, services,
                                                     fw::ModbusServices{modbus, [](std::uint32_t) {}});
  });
}

}  // namespace

FakeDocument& DocumentForInput(const std::uint8_t** data, std::size_t* size) {
  // Made once and kept for the process, as the KQ-40 document is.
  static FakeDocument* documents[] = {&Gateway(kq30::Profile(), "kq30"), &Gateway(kq31::Profile(), "kq31"),
                                      &Gateway(kq32::Profile(), "kq32")};
  return ChooseByFirstByte(documents, std::size(documents), data, size);
}

}  // namespace fuzz
