#pragma once
// One simulated device as a profile file describes it: identity, password,
// the blocks it answers and their initial bytes, and its Modbus side.
#include "sim/kqsim/block_table.h"

#include <array>
#include <map>
#include <set>

namespace kqsim {

enum class ModbusSerialMode { Off, Rtu, Ascii };

struct DeviceProfile {
    std::string name = "kqsim";       // written into block 0 offset 4
    std::uint16_t typeCode = 0;
    std::array<std::uint8_t, 6> mac{};
    std::uint32_t ip = 0x7F000001;    // host order; block 0 offset 36
    std::uint32_t netmask = 0xFF000000;
    std::uint32_t gateway = 0;
    std::uint16_t firmware = 0;
    std::uint16_t subtype = 0;
    std::uint16_t nodeNumber = 0;     // header bytes 28-29, big-endian like every header word
    std::array<std::uint8_t, 4> password{};  // all zero: no password
    std::map<std::uint16_t, Bytes> blocks;   // id -> size bytes, change mask zero
    std::map<std::uint16_t, std::size_t> replySize;  // payload bytes per reply
    // Modbus
    bool modbus = false;
    std::uint8_t modbusUnit = 1;
    ModbusSerialMode serialModbus = ModbusSerialMode::Off;
    std::vector<std::uint16_t> probeWords;   // answer of function 0x67
    std::map<std::uint16_t, std::uint16_t> registers;
    std::map<std::uint16_t, bool> inputs;
    std::map<std::string, std::string> drive;  // drive.* keys without the prefix (drive_side.h)
    std::map<std::uint16_t, std::uint16_t> counting;  // register -> step after each read
    std::set<std::uint16_t> toggling;                 // inputs that flip after each read
    std::set<std::uint16_t> missing;                  // addresses answered with exception 2
    std::set<std::uint8_t> silentStations;            // behind the serial master, not answering

    bool hasPassword() const { return password != std::array<std::uint8_t, 4>{}; }
};

// Reads every [device] section of a profile text. Overrides ("mac=..",
// "ip=..") apply to each device after its section, as if appended to it.
std::vector<DeviceProfile> parseProfiles(const std::string& text,
                                         const std::vector<std::string>& overrides = {},
                                         const BlockTables& tables = BlockTables::builtin());
std::vector<DeviceProfile> loadProfileFile(const std::string& path,
                                           const std::vector<std::string>& overrides = {},
                                           const BlockTables& tables = BlockTables::builtin());

} // namespace kqsim
