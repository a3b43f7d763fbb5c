// What the input contract reads of the simulated devices and of the
// program's boxes: the frame log's write notes (the simulator's "log"
// answer), a block's bytes (its "block" answer) and a box's text judged as
// a refusal of a value. The notes read back from lines made of them are the
// same; a block read back from its own hex is the same and changes nothing
// compared with itself; a text with no refusal's form refuses no value.
#include <cstdio>
#include <string>

#include "automation/core/device_record.h"
#include "automation/core/record_change.h"
#include "automation/core/refusal_box.h"
#include "fuzz/support/check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  using namespace qrv::explore;

  const std::vector<std::string> notes = WriteNotes(text);
  std::string relog;
  for (const std::string& note : notes) {
    FUZZ_CHECK(note.rfind("write", 0) == 0 && note.find('\n') == std::string::npos);
    relog += "t udp out p [0] | " + note + "\n";
  }
  const std::vector<std::string> again = WriteNotes(relog);
  FUZZ_CHECK(again == notes);
  for (const std::string& note : notes)
    FUZZ_CHECK(LeftOut(note) == (note.find("ignored bits") != std::string::npos ||
                                 note.find("refused") != std::string::npos));

  const Bytes block = BlockBytes(text);
  if (!block.empty()) {
    std::string hex;
    for (std::uint8_t byte : block) {
      char two[4];
      std::snprintf(two, sizeof two, "%02X ", byte);
      hex += two;
    }
    FUZZ_CHECK(BlockBytes(hex + "\nok\n") == block);
    FUZZ_CHECK(CompareRecords({block}, {block}).bytes == 0);
    FUZZ_CHECK(CompareRecords({}, {block}).bytes == block.size());
  }

  if (!IsRefusalText(text))
    for (const std::string& value : {std::string(), std::string("1"), std::string("65536"), text})
      FUZZ_CHECK(!BoxRefusesValue(text, value) && !BoxRefusesValue(text, value, true));
  return 0;
}
