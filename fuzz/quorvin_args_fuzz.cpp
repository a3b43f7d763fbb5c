// Quorvin's command line as another tool starts it: the bytes split at each
// zero byte into arguments. The arguments and the same text as one argument
// give the same start; a tool start written back as its five fields reads
// as the same start; the link fields it sets follow the tool-start rules
// (none unless field 1 is 0; link type 0 the port number, 1 an address
// that reads back as itself, other types nothing), and a product
// identification names a module code.
#include <string>
#include <vector>

#include "fuzz/support/check.h"
#include "host/core/host_command_line.h"
#include "host/core/startup.h"

namespace {

using qrv::host::ToolStart;

bool Same(const ToolStart& a, const ToolStart& b) {
  return a.languageId == b.languageId && a.linkFieldsFlag == b.linkFieldsFlag && a.linkType == b.linkType &&
         a.linkTarget == b.linkTarget && a.productId == b.productId;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> args(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) args.emplace_back();
    else args.back() += static_cast<char>(data[i]);
  }
  if (size == 0) args.clear();
  std::string joined;
  for (std::size_t i = 0; i < args.size(); ++i) joined += (i ? " " : "") + args[i];

  const auto start = qrv::host::ParseToolStart(args);
  const auto fromText = qrv::host::ParseToolStart(joined.empty() ? std::vector<std::string>{} : std::vector{joined});
  FUZZ_CHECK(start.has_value() == fromText.has_value());
  if (!start) return 0;
  FUZZ_CHECK(Same(*start, *fromText));
  FUZZ_CHECK(start->linkTarget.find(' ') == std::string::npos && start->productId.find(' ') == std::string::npos);

  const std::string written = std::to_string(start->languageId) + " " + std::to_string(start->linkFieldsFlag) + " " +
                              std::to_string(start->linkType) + " " + start->linkTarget + " " + start->productId;
  const auto again = qrv::host::ParseToolStart({written});
  FUZZ_CHECK(again && Same(*start, *again));

  const qrv::host::ToolStartLink link = qrv::host::LinkFromToolStart(*start);
  const bool applies = start->linkFieldsFlag == 0 && (start->linkType == 0 || start->linkType == 1);
  FUZZ_CHECK(link.commType.has_value() == applies);
  if (applies) FUZZ_CHECK(*link.commType == start->linkType);
  FUZZ_CHECK(link.comPortNum.has_value() == (applies && start->linkType == 0));
  if (link.comPortNum) FUZZ_CHECK(*link.comPortNum == qrv::host::LeadingInt(start->linkTarget));
  FUZZ_CHECK(link.ipAddress.has_value() == (applies && start->linkType == 1));
  if (link.ipAddress && *link.ipAddress != 0xFFFFFFFFu) {
    const std::uint32_t a = *link.ipAddress;
    const std::string dotted = std::to_string(a >> 24) + "." + std::to_string((a >> 16) & 0xFF) + "." +
                               std::to_string((a >> 8) & 0xFF) + "." + std::to_string(a & 0xFF);
    FUZZ_CHECK(qrv::host::ParseIPv4HostOrder(dotted) == a);
  }

  const std::string code = qrv::host::ModuleCodeForProduct(start->productId);
  FUZZ_CHECK(code == start->productId || code.size() == 4);
  return 0;
}
