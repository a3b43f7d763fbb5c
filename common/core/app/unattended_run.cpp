/*
 * Answers from the environment at each call; nothing is remembered between calls.
 */
#include "common/core/app/unattended_run.h"

#include <cstdlib>
#include <string>

namespace qrv {

bool UnattendedRun() {
  const char* value = std::getenv("QRV_NONINTERACTIVE");
  return value && *value && std::string(value) != "0";
}

}  // namespace qrv
