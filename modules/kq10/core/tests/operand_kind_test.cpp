/*
 * Checks the operand table from the device code onwards: each code must give a kind, and that kind
 * its place in the drop-downs, its name, its highest numbers in conditions, actions and the
 * monitor, and its bit or register nature. Codes that belong to no kind must be refused.
 */
#include "modules/kq10/core/operand_kind.h"

#include <gtest/gtest.h>

namespace kq10 {
namespace {

TEST(OperandKind, CodesNamesAndNumberRanges) {
  struct Row {
    std::uint8_t code;
    const char* name;
    // No value means the kind is not offered there: RX has no action range, BR has a monitor range
    // alone.
    std::optional<int> ifMax, thenMax, monitorMax;
    bool bit;
  };
  const Row rows[] = {
      {0x01, "RX", 255, std::nullopt, 255, true},
      {0x02, "RY", 255, 255, 255, true},
      {0x03, "T", 15, 15, 15, true},
      {0x04, "C", 15, 15, 15, true},
      {0x05, "R", 15, 15, 15, true},
      {0x81, "RCR", 399, 399, 399, false},
      {0x82, "BR", std::nullopt, std::nullopt, 63, false},
  };
  ASSERT_EQ(OperandKinds().size(), std::size(rows));
  for (std::size_t i = 0; i < std::size(rows); ++i) {
    const Row& r = rows[i];
    SCOPED_TRACE(r.name);
    const auto kind = OperandKindFromCode(r.code);
    ASSERT_TRUE(kind.has_value());
    EXPECT_EQ(OperandKinds()[i], *kind);  // list order of the drop-downs
    EXPECT_STREQ(OperandKindName(*kind), r.name);
    EXPECT_EQ(OperandNumbers(*kind).ifCondition, r.ifMax);
    EXPECT_EQ(OperandNumbers(*kind).thenAction, r.thenMax);
    EXPECT_EQ(OperandNumbers(*kind).ioMonitor, r.monitorMax);
    EXPECT_EQ(IsBitKind(*kind), r.bit);
  }
  EXPECT_TRUE(HasPresentValue(OperandKind::T));
  EXPECT_TRUE(HasPresentValue(OperandKind::C));
  EXPECT_FALSE(HasPresentValue(OperandKind::RCR));
}

TEST(OperandKind, CodesOutsideTheTableAreRefused) {
  // Values on either side of the runs 0x01 to 0x05 and 0x81 to 0x82; 0x00 stands apart and gives
  // None.
  for (std::uint8_t code : {0x06, 0x7F, 0x80, 0x83, 0xFF}) {
    SCOPED_TRACE(static_cast<int>(code));
    EXPECT_FALSE(OperandKindFromCode(code).has_value());
  }
  EXPECT_EQ(OperandKindFromCode(0x00), OperandKind::None);
  EXPECT_STREQ(OperandKindName(OperandKind::None), "?");
  EXPECT_FALSE(OperandNumbers(OperandKind::None).ioMonitor.has_value());
}

}  // namespace
}  // namespace kq10
