// Config/About.ini as the About box reads it ([AboutDlg]: version,
// copyright, ProductID): reading leaves the file as it was and gives one
// line per text; the texts written to a fresh file by the INI writer (when
// it takes them) read back the same.
#include <cstdio>
#include <string>
#include <vector>

#include "fuzz/support/check.h"
#include "fuzz/support/temp_files.h"
#include "host/core/about_info.h"
#include "platform/ini_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string path = fuzz::WriteTempFile("About.ini", data, size);
  const qrv::host::AboutTexts texts = qrv::host::ReadAboutTexts(path);
  FUZZ_CHECK(fuzz::ReadTempFile(path) == std::vector<std::uint8_t>(data, data + size));
  for (const std::string* t : {&texts.version, &texts.copyright, &texts.productId})
    FUZZ_CHECK(t->find('\n') == std::string::npos);

  const std::string copy = fuzz::TempFolder() + "/About-copy.ini";
  std::remove(copy.c_str());
  if (platform::IniWriteStrings(copy, "AboutDlg",
                                {{"version", texts.version}, {"copyright", texts.copyright}, {"ProductID", texts.productId}})) {
    const qrv::host::AboutTexts again = qrv::host::ReadAboutTexts(copy);
    FUZZ_CHECK(again.version == texts.version && again.copyright == texts.copyright && again.productId == texts.productId);
  }
  return 0;
}
