/*
 * Checks the texts that describe the communication link, the serial format and the controller. The
 * link text depends first on the series and then on the link type, and the serial format's text is
 * part of it. The controller text is taken from a document whose series and model code the test
 * sets directly.
 */
#include "brellix/core/shell/pane_texts.h"

#include <gtest/gtest.h>

#include "brellix/core/brellix_doc.h"

namespace blx::shell {
namespace {

// The braces set every setting to zero, so a test only has to fill in those that its text shows.
CommParam Link(int series, int type) {
  CommParam c{};
  c[kPLCSeries] = series;
  c[kCommType] = type;
  return c;
}

TEST(PaneTexts, LinkPane) {
  CommParam serial = Link(0, 0);
  serial[kComPortNum] = 3;
  serial[kBaudRate] = 19200;
  // Format 10 is the eleventh entry of the table in SerialFormats, "8, None, 1".
  serial[kFormat] = 10;
  serial[kTransMode] = 1;
  EXPECT_EQ(LinkPaneText(serial, "ignored"), "[RS232] COM3 (19200, 8, None, 1) / RTU");
  serial[kComPortNum] = 1;
  serial[kBaudRate] = 9600;
  serial[kFormat] = 0;
  serial[kTransMode] = 0;
  EXPECT_EQ(LinkPaneText(serial, ""), "[RS232] COM1 (9600, 7, Even, 1) / ASCII");
  // Codes run from 0 to 11, so 12 is the first one past the end and -1 the one before the start:
  // both give X for all three parts. Mode 2 has no name and leaves nothing after the slash.
  serial[kFormat] = 12;
  serial[kTransMode] = 2;
  EXPECT_EQ(LinkPaneText(serial, ""), "[RS232] COM1 (9600, X, X, X) / ");
  serial[kFormat] = -1;
  EXPECT_EQ(LinkPaneText(serial, ""), "[RS232] COM1 (9600, X, X, X) / ");

  CommParam ethernet = Link(0, 1);
  // The address is packed with its first part in the top byte: C0 A8 01 05 reads 192.168.1.5. The
  // cast is needed because the value is larger than a signed 32-bit setting can hold as a positive
  // number.
  ethernet[kIPAddr] = static_cast<std::int32_t>(0xC0A80105u);
  ethernet[kIPPort] = 502;
  EXPECT_EQ(LinkPaneText(ethernet, ""), "[Ethernet] IP:192.168.1.5 , Port:502");
  EXPECT_EQ(LinkPaneText(Link(0, 2), "x"), "");
  EXPECT_EQ(LinkPaneText(Link(1, 0), ""), "");
  // Series 2 shows the caller's text as it is; the other series tested here ignore that argument.
  EXPECT_EQ(LinkPaneText(Link(2, 1), "Rack 1 Slot 3"), "Rack 1 Slot 3");
  EXPECT_EQ(LinkPaneText(Link(3, 0), "x"), "");
}

TEST(PaneTexts, SerialFormats) {
  // The order of the table is the code: 6 for eight data bits, plus 2 for odd or 4 for no parity,
  // plus 1 for two stop bits. So 9 = 6 + 2 + 1 is "8, Odd, 2".
  const char* expected[] = {"7, Even, 1", "7, Even, 2", "7, Odd, 1", "7, Odd, 2",
                            "7, None, 1", "7, None, 2", "8, Even, 1", "8, Even, 2",
                            "8, Odd, 1",  "8, Odd, 2",  "8, None, 1", "8, None, 2"};
  for (int code = 0; code < 12; ++code) EXPECT_EQ(SerialFormatText(code), expected[code]);
}

TEST(PaneTexts, ControllerPane) {
  CBrellixDoc doc;
  doc.Parts().records.comm[kPLCSeries] = 1;
  EXPECT_EQ(ControllerPaneText(doc.Family(), doc.Parts().areas.KestoModelCode(), doc.Parts().catalogue), "OrunelCPU7XX Series");
  doc.Parts().records.comm[kPLCSeries] = 2;
  EXPECT_EQ(ControllerPaneText(doc.Family(), doc.Parts().areas.KestoModelCode(), doc.Parts().catalogue), "IlkaraCPU800 Series");
  // A series without a name gives an empty text, not an error.
  doc.Parts().records.comm[kPLCSeries] = 5;
  EXPECT_EQ(ControllerPaneText(doc.Family(), doc.Parts().areas.KestoModelCode(), doc.Parts().catalogue), "");
  doc.Parts().records.comm[kPLCSeries] = 0;
  // For series 0 the model code is looked at as well, and 12345 ends in the general name.
  doc.Parts().areas.KestoModelCode() = 12345;
  EXPECT_EQ(ControllerPaneText(doc.Family(), doc.Parts().areas.KestoModelCode(), doc.Parts().catalogue), "Kesto PLC");
}

}  // namespace
}  // namespace blx::shell
