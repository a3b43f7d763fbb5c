// The input contract's report read back as form fields: each landed value
// paired with the id its place had when the form was opened last.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "support/contract_device.h"

namespace {

using blxprog::ContractField;
using blxprog::ContractFields;

std::map<std::string, int> IdsByPlace(const std::vector<ContractField>& fields) {
  std::map<std::string, int> ids;
  for (const ContractField& f : fields) ids[f.key.substr(f.key.rfind('|') + 1)] = f.id;
  return ids;
}

// A variable's form opened with the function "*" (its register and offset
// hidden), then with "Write W()" picked and saved: the register and offset
// take places 3 and 4, the second function moves from 4 to 5, and place 6
// is greyed at the last opening (not noted).
TEST(ContractFields, APlaceTakesItsIdFromTheFormsLastOpening) {
  const std::string form = "node 17 list 0 cell 0.1 > row 1652.2";
  const std::vector<std::string> report = {
      "note node 17 list 0 cell 0.1 is node 17 RX Packet list 0 cell 0.1, form Packet Edit",
      "note " + form + " is form Message Variable",
      "note field " + form + "|-/2 id 1705",
      "note field " + form + "|-/4 id 1710",
      "note field " + form + "|-/6 id 1713",
      "landed combo " + form + "|-/2: expected \"Write W()\" shown \"Write W()\" ok",
      "landed digits-field " + form + "|-/4: expected \"1\" shown \"1\" ok",
      "landed text-field " + form + "|-/6: expected \"0\" shown \"0\" ok",
      "note field " + form + "|-/2 id 1705",
      "note field " + form + "|-/3 id 1706",
      "note field " + form + "|-/4 id 1707",
      "note field " + form + "|-/5 id 1710",
      "landed combo " + form + "|-/2: expected \"Write W()\" shown \"Write W()\" ok",
      "landed combo " + form + "|-/3: expected \"D Register\" shown \"D Register\" ok",
      "landed digits-field " + form + "|-/4: expected \"1\" shown \"1\" ok",
      "landed combo " + form + "|-/5: expected \"Constant\" shown \"Constant\" ok",
      "landed text-field " + form + "|-/6: expected \"0\" shown \"0\" ok",
  };
  const std::vector<ContractField> fields = ContractFields(report);
  const std::map<std::string, int> expected = {{"-/2", 1705}, {"-/3", 1706}, {"-/4", 1707}, {"-/5", 1710}};
  EXPECT_EQ(IdsByPlace(fields), expected);
  for (const ContractField& f : fields) {
    EXPECT_EQ(f.form, "Message Variable") << f.key;
    EXPECT_EQ(f.innerRow, 2) << f.key;
    if (f.id == 1710) {
      EXPECT_EQ(f.value, "Constant");
    }
  }
}

}  // namespace
