// QRV.ini as the host reads it ([CommConf], the link settings): reading
// leaves the file as it was; the settings read, saved by the host's own
// writer and read again, are the same. ReplyWaitMs is not stored.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "host/core/link_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteTempFile("QRV.ini", data, size);
  qrv::host::LinkSettings read;
  qrv::host::LoadCommConf(path, read);
  FUZZ_CHECK(fuzz::ReadTempFile(path) == std::vector<std::uint8_t>(data, data + size));

  const std::string copy = fuzz::TempFolder() + "/QRV-copy.ini";
  std::remove(copy.c_str());
  std::string error;
  FUZZ_CHECK(qrv::host::SaveCommConf(copy, read, &error));
  qrv::host::LinkSettings again;
  again.ReplyWaitMs = read.ReplyWaitMs + 1;
  qrv::host::LoadCommConf(copy, again);
  again.ReplyWaitMs = read.ReplyWaitMs;
  FUZZ_CHECK(again == read);
  return 0;
}
