// Config/Device.xml: any text looked up for the product codes it names and
// a fixed one; the answer is "N/A" or a ProdType the text holds.
#include <string>

#include "fuzz/support/check.h"
#include "modules/kq20/core/device_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const char* code : {"0123456789ABCDEF", "00060000FFF0FF01", ""}) {
    const std::string type = kq20::ProductTypeFromXml(text, code);
    FUZZ_CHECK(!type.empty() || text.find("ProdType") != std::string::npos);
  }
  return 0;
}
