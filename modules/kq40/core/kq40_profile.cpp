#include "modules/kq40/core/kq40_profile.h"

#include "modules/framework/core/document/string_table.h"

namespace kq40 {

namespace {

fw::ModuleProfile MakeProfile() {
  fw::ModuleProfile p;
  p.name = kModuleName;
  p.typeCode = kTypeCode;
  p.timing = {5, 100, 3000, 500, 2000};
  // Firmware up to 2.08 sends 62 bytes of block 0; before 2.04 block 32
  // has 444 bytes and its tail reads as zero.
  p.blocks = {
      {0, 64, 62, 209, 62, false},    {1, 368, 368},  {2, 260, 260}, {3, 32, 32},
      {4, 20, 20},                    {5, 88, 88},    {6, 72, 72},
      {32, 492, 444, 204, 444, true}, {41, 80, 80},   {43, 272, 272},
      {45, 368, 368},                 {46, 140, 140},
  };
  p.readLists = {
      {0, {0, 1, 2, 3, 4, 5, 6}},
      {200, {0, 1, 2, 4, 5, 6, 32, 41}},
      {206, {0, 1, 2, 4, 5, 6, 32, 41, 43}},
      {209, {0, 1, 2, 4, 5, 6, 32, 41, 43, 45, 46}},
  };
  // Basic's protocol choice and the switched Data Exchange table from 2.09,
  // the slave type choice from 2.04, compact devices (subtypes 0x21-0x23)
  // from 2.17.
  p.pageFirmware = {209, 209, 204, 217, 0x21, 0x23};
  p.searchMinReply = 62;
  p.searchBlock0Bytes = 64;
  p.nodeFile = {"kq4", "KQ-40 Config File (*.kq4)|*.kq4||", fw::IDS_TYPE_MISMATCH,
                fw::IDS_FIRMWARE_MISMATCH};
  return p;
}

}  // namespace

const fw::ModuleProfile& Profile() {
  static const fw::ModuleProfile profile = MakeProfile();
  return profile;
}

}  // namespace kq40
