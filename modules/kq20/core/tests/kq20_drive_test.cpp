// The drive behind a KQ-20 card on a scripted drive: model names, the group
// and record requests and what they leave in the table, the identification
// answer, and the product type from Device.xml in its match order.
#include <gtest/gtest.h>

#include <fstream>

#include "modules/kq20/core/device_xml.h"
#include "modules/kq20/core/drive_access.h"
#include "support/kq20_harness.h"
#include "support/scripted_drive.h"

namespace {

using kq20test::Record;
using kq20test::ScriptedDrive;

// Brings up a card whose Modbus link ends at the scripted drive. access is declared last and so
// destroyed first, while the document it was given still exists.
struct DriveFixture {
  kq20test::Harness h;
  ScriptedDrive drive;
  std::unique_ptr<kq20::DriveAccess> access;

  explicit DriveFixture(std::uint16_t station = 5) {
    auto card = kq20test::Kq20(7);
    // Set before the card is opened, because the station number reaches the document through the
    // read of block 0x0B. It then leads the drive's requests as their first number.
    fw::PutBE16(&card.blocks[0x0B][16], station);  // StationAddr
    h.link.devices = {card};
    h.doc->SearchModules();
    EXPECT_TRUE(h.doc->OpenNode(0));
    h.modbus.peer = &drive;
    access = std::make_unique<kq20::DriveAccess>(*h.doc, h.dir.path() + "/Device.xml");
  }
  // A drive of `groups` groups whose parameter p of group g has value g * 1000 + p.
  void Fill(int groups) {
    // The high byte, 0x35 = 53, is the product type code and selects the model name. The next
    // register holds the number of groups.
    drive.registers[0x2110] = 0x3501;
    drive.registers[0x2111] = static_cast<std::uint16_t>(groups);
    for (int g = 0; g < groups; ++g) {
      drive.groupNames[g] = "Group " + std::to_string(g);
      // Values tell group and position apart: parameter 3 of group 1 holds 1003, so a record
      // stored at a wrong place shows up.
      for (int p = 0; p < 100; ++p)
        drive.records[g].push_back(Record(static_cast<std::uint16_t>(g * 1000 + p), 500, 1,
                                          0x0208, 7, "Param " + std::to_string(p), "Hz"));
    }
  }
};

TEST(Kq20DriveModel, ModelByProductTypeCode) {
  // 24 and 54 sit right beside known codes, so a lookup by range or nearest code would fail here.
  const std::pair<int, const char*> cases[] = {
      {20, "Tavrin-T20"}, {23, "Tavrin-T23"}, {24, "N/A"}, {25, "Tavrin-T25"},
      {19, "N/A"},        {53, "Tavrin-T53"}, {54, "N/A"}, {0, "N/A"}};
  for (const auto& [code, text] : cases) EXPECT_EQ(kq20::DriveModelFor(code), text) << code;
}

TEST(Kq20DriveModel, ReadFromTheDriveRegisterHighByte) {
  DriveFixture f(12);
  // The low byte, 07, must not matter: 0x35 is 53. Further down, 0x1800 gives 24, a code without a
  // model.
  f.drive.registers[0x2110] = 0x3507;
  EXPECT_EQ(f.access->ReadDriveModelName(), "Tavrin-T53");
  EXPECT_EQ(f.drive.requests, (std::vector<std::string>{"12 3 21 10 00 01"}));
  f.drive.registers[0x2110] = 0x1800;
  EXPECT_EQ(f.access->ReadDriveModelName(), "N/A");
}

TEST(Kq20DriveGroups, NamesAndRecordsIntoTheTable) {
  DriveFixture f;
  f.Fill(2);
  // Maximum and minimum have the top bit set, so signed handling would show. Description and unit
  // fill their 16 and 4 bytes with no terminating zero; with five words before them a record is 10
  // + 16 + 4 = 30 bytes.
  f.drive.records[1][3] = Record(0x1234, 0xFFFF, 0x8000, 0x00C8, 0x0102, "Sixteen chars!!!", "Unit");
  EXPECT_TRUE(f.access->ReadDriveGroups());
  EXPECT_TRUE(f.h.ui.boxes.empty());
  // Model, count, then per group one name and thirteen record requests.
  ASSERT_EQ(f.drive.requests.size(), 2u + 14u * 2u);
  EXPECT_EQ(f.drive.requests[1], "5 3 21 11 00 01");
  EXPECT_EQ(f.drive.requests[2], "5 99 31 00 00 01");
  EXPECT_EQ(f.drive.requests[3], "5 99 00 00 00 08");
  EXPECT_EQ(f.drive.requests[4], "5 99 00 08 00 08");
  // A hundred parameters at eight per request take twelve full requests, and a thirteenth from
  // 0x60 = 96 for the last four. With the name request that makes 14 per group, so group 1 starts
  // at index 2 + 14 = 16.
  EXPECT_EQ(f.drive.requests[15], "5 99 00 60 00 04");
  EXPECT_EQ(f.drive.requests[16], "5 99 31 01 00 01");
  EXPECT_EQ(f.drive.requests[17], "5 99 01 00 00 08");
  const auto& t = f.h.doc->DriveParameterTable;
  EXPECT_EQ(f.h.doc->DriveModelName, "Tavrin-T53");
  EXPECT_EQ(t.groupCount, 2);
  EXPECT_EQ(t.parameterCount, 200);
  EXPECT_EQ(t.groupNames[1], "Group 1");
  // An entry's index is group * 100 + position, so this is group 1, parameter 3. Its address has
  // the group in the high byte and the position in the low one: 0103 here, 0063 for position 99 of
  // group 0.
  const auto& e = t.entries[103];
  EXPECT_EQ(e.number, "01-03");
  EXPECT_EQ(e.address, "0103");
  EXPECT_EQ(e.value, 0x1234);
  EXPECT_EQ(e.maximum, 0xFFFF);
  EXPECT_EQ(e.minimum, 0x8000);
  EXPECT_EQ(e.attributes, 0x00C8);
  EXPECT_EQ(e.defaultValue, 0x0102);
  EXPECT_EQ(e.description, "Sixteen chars!!!");
  EXPECT_EQ(e.unit, "Unit");
  EXPECT_EQ(t.entries[99].number, "00-99");
  EXPECT_EQ(t.entries[99].address, "0063");
  EXPECT_EQ(t.addresses[199], 0x0163);
  EXPECT_EQ(f.h.doc->FindParameterIndex(0x0163), 199);
}

TEST(Kq20DriveGroups, AMissedRecordRequestLeavesItsPositionsEmpty) {
  DriveFixture f;
  f.Fill(1);
  // Both kinds of failure, silence and a wrong function code, must cost just the eight positions
  // of that request. The group read still succeeds, and later entries must not move up into the
  // gap.
  f.drive.unanswered = {0x0010};       // the third request: positions 16-23
  f.drive.otherFunction = {0x0030};    // positions 48-55 answered as function 3
  EXPECT_TRUE(f.access->ReadDriveGroups());
  const auto& t = f.h.doc->DriveParameterTable;
  EXPECT_EQ(t.entries[15].value, 15);
  for (int p : {16, 23, 48, 55}) {
    EXPECT_TRUE(t.entries[p].missing) << p;
    // A missing entry must not be found by its address, or a caller would take an empty entry for
    // a parameter that was read.
    EXPECT_EQ(f.h.doc->FindParameterIndex(static_cast<std::uint16_t>(p)), -1) << p;
  }
  // Later parameters keep their own numbers and addresses.
  EXPECT_EQ(t.entries[24].number, "00-24");
  EXPECT_EQ(t.entries[24].address, "0018");
  EXPECT_EQ(t.entries[24].value, 24);
  EXPECT_EQ(f.h.doc->FindParameterIndex(0x0018), 24);
  EXPECT_EQ(f.h.doc->FindParameterIndex(0x0063), 99);
}

TEST(Kq20DriveGroups, NoGroupsOrNoLinkGive910) {
  {
    DriveFixture f;
    f.drive.registers[0x2111] = 0;
    EXPECT_FALSE(f.access->ReadDriveGroups());
    EXPECT_EQ(f.h.BoxIds(), (std::vector<int>{910}));
    EXPECT_EQ(f.h.ui.boxes[0].text, "Failed to get EDS parameter list from device");
    EXPECT_EQ(f.h.doc->DriveParameterTable.parameterCount, 0);
  }
  {
    DriveFixture f;
    f.Fill(2);
    f.h.link.commType = fw::kLinkSerial;
    EXPECT_FALSE(f.access->ReadDriveGroups());
    EXPECT_TRUE(f.drive.requests.empty());
    EXPECT_EQ(f.h.doc->DriveModelName, "N/A");
    // -1 means that the count was never obtained, unlike a drive that answers with no groups. On a
    // serial link nothing is sent to the drive at all.
    EXPECT_EQ(f.h.doc->DriveParameterTable.groupCount, -1);
    EXPECT_EQ(f.h.BoxIds(), (std::vector<int>{910}));
  }
}

TEST(Kq20DriveGroups, SixteenGroupsAtMostAndNamesCutTo99) {
  DriveFixture f;
  // One group more than the table takes. The request count below shows that the seventeenth is not
  // even asked for: 2 + 14 * 16 = 226.
  f.Fill(17);
  f.drive.groupNames[2] = std::string(120, 'n');
  EXPECT_TRUE(f.access->ReadDriveGroups());
  const auto& t = f.h.doc->DriveParameterTable;
  EXPECT_EQ(t.groupCount, 16);
  EXPECT_EQ(t.parameterCount, 1600);
  EXPECT_EQ(t.groupNames[2], std::string(99, 'n'));
  EXPECT_EQ(f.drive.requests.size(), 2u + 14u * 16u);
}

TEST(Kq20DriveRecords, OnlyWholeRecordsAreTaken) {
  kq20::DriveParameterTable t;
  std::vector<std::uint8_t> data;
  for (int i = 0; i < 3; ++i) {
    const auto r = Record(static_cast<std::uint16_t>(i + 1), 0, 0, 0, 0, "x", "");
    data.insert(data.end(), r.begin(), r.end());
  }
  data.resize(29 + 30 * 2);  // the third record cut short
  // Group 3, from position 8, up to 8 records: the 89 bytes hold two whole records and 29 bytes of
  // a third. They go to entries 308 and 309, and 310 stays as it was.
  EXPECT_EQ(kq20::TakeParameterRecords(t, 3, 8, 8, data), 2);
  EXPECT_EQ(t.entries[309].value, 2);
  EXPECT_EQ(t.entries[310].number, "");
  // Never past the group's hundred positions.
  data.resize(90);
  // The data now holds three whole records, but from position 98 only 98 and 99 are left in the
  // group. A third would land in the first entry of the next one. Group 16 and starts from 100 on
  // take nothing.
  EXPECT_EQ(kq20::TakeParameterRecords(t, 0, 98, 8, data), 2);
  EXPECT_EQ(kq20::TakeParameterRecords(t, 16, 0, 8, data), 0);
  EXPECT_EQ(kq20::TakeParameterRecords(t, 0, 100, 8, data), 0);
  EXPECT_EQ(kq20::TakeParameterRecords(t, 0, 103, 8, data), 0);
}

TEST(Kq20DriveIdentify, RequestAndOneOrTwoObjects) {
  DriveFixture f;
  f.drive.identification = kq20test::IdentificationAnswer({"0123456789ABCDEF", "V1.02"});
  EXPECT_TRUE(f.access->IdentifyDrive());
  EXPECT_EQ(f.drive.requests,
            (std::vector<std::string>{"0 71 01 07 00 0B 07 D0 00 00 00 05 FF 2B 0E 01 01"}));
  const auto& id = f.h.doc->DriveIdentification;
  EXPECT_TRUE(id.identified);
  EXPECT_EQ(id.productCode, "0123456789ABCDEF");
  // Two objects of 16 and 5 bytes: the revision is bytes 36-40.
  ASSERT_EQ(f.drive.identification->size(), 41u);
  EXPECT_EQ(std::string(f.drive.identification->begin() + 36, f.drive.identification->end()),
            "V1.02");
  EXPECT_EQ(id.revision, "V1.02");
  EXPECT_EQ(id.productType, "N/A");  // no Device.xml: still identified

  // The same document is identified again with a single object, so the revision of the first
  // answer must give way to "N/A". This product code is also the one that goes without the
  // parameter pages.
  f.drive.identification = kq20test::IdentificationAnswer({"00060000FFF0FF01"});
  EXPECT_TRUE(f.access->IdentifyDrive());
  EXPECT_EQ(f.h.doc->DriveIdentification.revision, "N/A");
  EXPECT_FALSE(f.access->HasParameterPages());
}

TEST(Kq20DriveIdentify, BadAnswersLeaveTheDriveUnidentified) {
  const auto good = kq20test::IdentificationAnswer({"0123456789ABCDEF", "V1.02"});
  // Offsets in the answer: 9 the function, 15 the number of objects, 17 the first length with its
  // text from 18, 35 the second length with its text from 36. In 41 bytes, 18 + 30 = 48 and 36 + 6
  // = 42 both run past the end. The answer cut to 17 bytes stops right before the first length.
  auto notEncapsulated = good;
  notEncapsulated[9] = 0x2C;
  auto longFirst = good;
  longFirst[17] = 30;  // first object's length past the reply
  auto longSecond = good;
  longSecond[35] = 6;
  auto noObjects = good;
  noObjects[15] = 0;
  const std::vector<std::uint8_t> cases[] = {notEncapsulated, longFirst, longSecond, noObjects,
                                             std::vector<std::uint8_t>(good.begin(), good.begin() + 17),
                                             {}};
  for (const auto& c : cases) {
    DriveFixture f;
    f.drive.identification = c;
    EXPECT_FALSE(f.access->IdentifyDrive());
    EXPECT_FALSE(f.h.doc->DriveIdentification.identified);
    EXPECT_EQ(f.h.doc->DriveIdentification.productType, "N/A");
    // An unidentified drive keeps its parameter pages; they are withheld on a known product code,
    // not on a failed answer.
    EXPECT_TRUE(f.access->HasParameterPages());
  }
}

// The lookup goes series by series and takes subseries before direct devices. A subseries match
// replaces whatever was found before; a direct match counts while nothing has been found. So
// T-Direct followed by T-Sub gives T-Sub, and so does the reverse order, while of two subseries
// the later wins.
TEST(Kq20DeviceXml, MatchOrder) {
  const std::string head = "<?xml version=\"1.0\"?>\n<Product>\n";
  const struct {
    const char* name;
    std::string body;
    const char* expected;
  } cases[] = {
      {"direct", "<ProdCate Name=\"Drives\"><Series><Device ddfName=\"CODE\" ProdType=\"T-A\"/>"
                 "</Series></ProdCate>", "T-A"},
      {"in a subseries",
       "<ProdCate Name=\"Drives\"><Series><Subseries><Device ddfName=\"CODE\" ProdType=\"T-S\"/>"
       "</Subseries></Series></ProdCate>", "T-S"},
      {"a later subseries match overrides an earlier direct one",
       "<ProdCate Name=\"A\"><Series><Device ddfName=\"CODE\" ProdType=\"T-Direct\"/></Series>"
       "<Series><Subseries><Device ddfName=\"CODE\" ProdType=\"T-Sub\"/></Subseries></Series>"
       "</ProdCate>", "T-Sub"},
      {"a direct match is ignored once any match exists",
       "<ProdCate Name=\"A\"><Series><Subseries><Device ddfName=\"CODE\" ProdType=\"T-Sub\"/>"
       "</Subseries></Series></ProdCate><ProdCate Name=\"B\"><Series>"
       "<Device ddfName=\"CODE\" ProdType=\"T-Direct\"/></Series></ProdCate>", "T-Sub"},
      {"the subseries first within one series, the last match wins",
       "<ProdCate Name=\"A\"><Series><Device ddfName=\"CODE\" ProdType=\"T-Direct\"/>"
       "<Subseries><Device ddfName=\"CODE\" ProdType=\"T-1\"/></Subseries>"
       "<Subseries><Device ddfName=\"CODE\" ProdType=\"T-2\"/></Subseries></Series></ProdCate>",
       "T-2"},
      {"case matters", "<ProdCate><Series><Device ddfName=\"code\" ProdType=\"T-A\"/></Series>"
                       "</ProdCate>", "N/A"},
      {"no ddfName", "<ProdCate><Series><Device ProdType=\"T-A\"/></Series></ProdCate>", "N/A"},
      {"no ProdType", "<ProdCate><Series><Device ddfName=\"CODE\"/></Series></ProdCate>", "N/A"},
      {"entities", "<ProdCate><Series><Device ddfName=\"CODE\" ProdType=\"T &amp; S\"/></Series>"
                   "</ProdCate>", "T & S"},
      {"not XML", "<ProdCate><Series>", "N/A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string xml = head + c.body + "\n</Product>\n";
    // This case also goes without the closing Product tag, so that the text really ends with
    // elements still open.
    if (std::string(c.name) == "not XML") xml = head + c.body;
    EXPECT_EQ(kq20::ProductTypeFromXml(xml, "CODE"), c.expected);
  }
}

TEST(Kq20DeviceXml, FromTheProgramFolderThroughIdentification) {
  DriveFixture f;
  f.drive.identification = kq20test::IdentificationAnswer({"0123456789ABCDEF"});
  {
    std::ofstream out(f.h.dir.path() + "/Device.xml");
    out << "<?xml version=\"1.0\"?>\r\n<Product>\r\n<ProdCate Name=\"AC Drive\">\r\n<Series>\r\n"
           "<Device ddfName=\"0123456789ABCDEF\" ProdType=\"Tavrin T53 Series\"/>\r\n"
           "</Series>\r\n</ProdCate>\r\n</Product>\r\n";
  }
  EXPECT_TRUE(f.access->IdentifyDrive());
  EXPECT_EQ(f.h.doc->DriveIdentification.productType, "Tavrin T53 Series");
  EXPECT_EQ(kq20::ProductTypeFromFile(f.h.dir.path() + "/none.xml", "0123456789ABCDEF"), "N/A");
}

}  // namespace
