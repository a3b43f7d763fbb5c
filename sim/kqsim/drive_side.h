#pragma once
// The drive behind a drive communication card and the card's own Modbus
// side: the drive's model and group count registers, its group names and
// 30-byte parameter records (vendor function 99), the card's
// identification answer (vendor function 71) and the monitor values the
// card collects for block 8's word ranges (0x232D validity, 0x22C9 values).
// Both answer on one Modbus TCP endpoint: unit 0 is the card, the drive's
// communication address the drive.
#include "sim/kqsim/common_names.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace kqsim {

class SimDevice;
struct SimulatedDevice;

struct DriveSide {
    std::uint16_t model = 0x3500;   // register 0x2110: product-type code in the high byte
    int groups = 0;                 // register 0x2111; 100 parameters a group
    std::vector<std::string> identification;  // object values, first the product code
    // Faults
    std::set<std::uint16_t> drop;          // function 99 addresses left unanswered
    std::set<std::uint16_t> otherFunction; // function 99 addresses answered as function 3
    std::map<std::uint16_t, std::size_t> shortReply;  // function 99 address -> bytes sent
    bool identificationOverrun = false;    // the last object's length runs past the reply

    // Parameter p of group g as the drive describes it (30 bytes).
    Bytes record(int group, int position) const;
    std::uint16_t value(int group, int position) const;

    // Functions 71 and 99, and reads of the monitor registers; nullopt for
    // every other request, an empty reply for one left unanswered. card:
    // the card whose block 8 names the monitored addresses.
    std::optional<Bytes> handle(const std::uint8_t* pdu, std::size_t len, const SimDevice& card) const;
};

// A drive from a profile's drive.* keys (without the "drive." prefix):
// model, groups, id (objects separated by ","), drop, other-function,
// short (address:bytes), id-overrun. Throws std::runtime_error on a bad value.
DriveSide driveFromKeys(const std::map<std::string, std::string>& keys);

// Puts the drive behind a device's Modbus side (replacing one put there before).
void attachDrive(SimulatedDevice& device, DriveSide drive);

} // namespace kqsim
