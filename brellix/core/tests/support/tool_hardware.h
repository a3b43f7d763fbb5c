// The controller tool's hardware file PLC_Hw.ini of the exchange tests: two
// BLX slots of a 12-slot rack 1 (one by a 15841 id), a 5842 slot, an empty
// rack 2 id and a type-4 rack 3, and the manager's link fields.
#pragma once

namespace blxtest {

inline constexpr const char* kHardware =
    "[HW_CFG]\r\nRACK_ID1=0\r\nRACK_ID2=\r\nRACK_ID3=4\r\n"
    "[SLOT00]\r\nMODULE_ID=0x1234\r\n"
    "[SLOT10]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=17\r\nFWVER=4098\r\n"
    "[SLOT11]\r\nMODULE_ID=5842\r\nSYNCH_ID=19\r\n"
    "[SLOT111]\r\nMODULE_ID=15841\r\nSYNCH_ID=18\r\nFWVER=4099\r\n"
    "[COM_MAN]\r\nDRIVER_ID=9\r\nTARGET_IP=10.0.0.7\r\nTARGET_PORT=5020\r\nCOM_NUM=4\r\n"
    "TARGET_STATION=2\r\nDRIVER_NAME=Drv\r\nCON_INTERFACE=3\r\n";

}  // namespace blxtest
