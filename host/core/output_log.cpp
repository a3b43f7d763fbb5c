/*
 * Formats a time stamp with localtime_r, which fills the caller's own tm instead of a shared one.
 */
#include "host/core/output_log.h"

namespace qrv::host {

std::string FormatLogTime(std::time_t when) {
  std::tm local{};
  localtime_r(&when, &local);
  char text[64];
  std::size_t n = std::strftime(text, sizeof text, "%Y/%m/%d  %H:%M:%S", &local);
  return std::string(text, n);
}

}  // namespace qrv::host
