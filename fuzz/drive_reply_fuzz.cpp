// Replies of the drive behind a KQ-20 card: the first byte picks the
// function (3, 71 or 99), the rest is the reply's data. Nothing is read past
// the data and only whole records are taken.
#include <vector>

#include "fuzz/support/check.h"
#include "modules/kq20/core/drive_access.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::vector<std::uint8_t> reply(data + 1, data + size);
  switch (data[0] % 3) {
    case 0: {
      // Function 3: the model code and the group count.
      if (reply.size() >= 2) (void)kq20::DriveModelFor(reply[0]);
      break;
    }
    case 1: {
      if (const auto id = kq20::ParseIdentification(reply)) {
        FUZZ_CHECK(id->productCode.size() <= reply.size());
        if (id->revision) FUZZ_CHECK(id->productCode.size() + id->revision->size() <= reply.size());
      }
      break;
    }
    default: {
      const std::string name = kq20::GroupNameText(reply);
      FUZZ_CHECK(name.size() <= kq20::kGroupNameLimit);
      static kq20::DriveParameterTable table;
      const int group = reply.empty() ? 0 : reply[0] % 17;
      const int first = size > 2 ? data[size - 1] % 104 : 0;
      const int taken = kq20::TakeParameterRecords(table, group, first, 8, reply);
      FUZZ_CHECK(taken >= 0 && taken <= 8 && taken * 30 <= static_cast<int>(reply.size()));
      FUZZ_CHECK(first + taken <= 100 || taken == 0);
      break;
    }
  }
  return 0;
}
