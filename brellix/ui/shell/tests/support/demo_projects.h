// The demo's two projects as the program tests make them with blxcli: the
// Kesto demo (a BLX module "Chiller" at extension 1, the link Ethernet to
// 127.0.0.1 at the controller's Modbus TCP port) and the Orunel demo (a BLX
// module "Boiler" at rack 1, slot 2, reached through the manager, with the
// controller tool's hardware file beside the project), each with every kind
// of record.
#pragma once

#include <string>

#include "program_folder.h"

namespace blxprog {

// What the demo's projects hold besides their one module: a group list with
// two groups, a send and a receive packet (the send packet with a segment)
// and a command, a sequence on the group list, a MODBUS Advance set with a
// row in each table and a BACnet map with a row, so that every view has a
// row to open.
inline Lines EveryKindOfRecord() {
  return {"add", "grouplist", "add", "group", "0", "add", "group", "0", "add", "packet", "0", "0", "1",
          "add", "packet", "0", "0", "2", "add", "item", "0", "0", "1", "0", "1", "1", "0300",
          "add", "command", "0", "0", "link-packets", "0", "0", "0", "0", "0", "0", "0",
          "add", "sequence", "bind", "0", "Group List1", "add", "entry", "0", "1", "0",
          "add", "modadv", "add", "modadv-row", "0", "0", "add", "modadv-row", "0", "1",
          "add", "modadv-row", "0", "2", "add", "modadv-row", "0", "3", "add", "bacnet", "add", "bacnet-row", "0"};
}

// A new project of these arguments (link and module) with every kind of
// record, saved as file in the folder.
inline void SaveWithEveryKindOfRecord(Folder& folder, Lines args, const std::string& file) {
  const Lines records = EveryKindOfRecord();
  args.insert(args.end(), records.begin(), records.end());
  args.insert(args.end(), {"save", folder.File(file)});
  RunResult made = folder.NewProject(args);
  ASSERT_EQ(made.exitCode, 0) << made.errors;
}

// "Kesto demo.blx", the link to the controller's Modbus TCP port; more
// blxcli arguments after the module's (its port words).
inline void SaveKestoDemo(Folder& folder, int modbusTcpPort, const Lines& more = {}) {
  Lines args = {"comm-settings", "CommType=1", "IPAddr=2130706433", "IPPort=" + std::to_string(modbusTcpPort),
                "SlaveID=1", "add", "module", "rename", "module", "0", "Chiller", "place", "module", "0", "0", "1"};
  args.insert(args.end(), more.begin(), more.end());
  SaveWithEveryKindOfRecord(folder, args, "Kesto demo.blx");
}

// "Orunel demo.blx" and its hardware file "Orunel demo.ini" (rack 1 with the
// module in slot index 1, rack 2 with one in slot index 0), the manager's
// UDP driver 3 to the controller's port.
inline void SaveOrunelDemo(Folder& folder, int udpPort) {
  const std::string udp = std::to_string(udpPort);
  SaveWithEveryKindOfRecord(
      folder,
      {"family", "1", "comm-settings", "DriverID=3", "IPAddr=2130706433", "IPPort=" + udp, "SlaveID=1", "add",
       "module", "rename", "module", "0", "Boiler", "place", "module", "0", "1", "2"},
      "Orunel demo.blx");
  folder.Write("Orunel demo.ini",
               "[HW_CFG]\r\nRACK_ID1=0\r\nRACK_ID2=3\r\n[SLOT11]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=5\r\n"
               "[SLOT20]\r\nMODULE_ID=0x5841\r\nSYNCH_ID=7\r\n[COM_MAN]\r\nDRIVER_NAME=Udp\r\nDRIVER_ID=3\r\n"
               "CON_INTERFACE=3\r\nTARGET_IP=127.0.0.1\r\nTARGET_PORT=" + udp + "\r\nTARGET_STATION=1\r\n");
}

// The controller tool's start line for the Orunel demo.
inline Lines OrunelToolStart(const Folder& folder) {
  return {"1033", "1", "1", "x", "x", "x", "x", "'" + folder.File("Orunel demo") + "'"};
}

}  // namespace blxprog
