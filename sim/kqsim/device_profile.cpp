/*
 * Builds simulated devices from profile text. parseProfiles opens a device at each [device]
 * section and applies its keys at once, but queues [block] sections until the next [device] or the
 * end of the text. The device is then completed in a fixed order: device overrides, default
 * blocks, identity bytes in block 0, queued block lines, block overrides. Where two steps touch
 * the same bytes the later one wins, so the order must be kept. A mistake ends the whole parse
 * with a ConfigError.
 */
#include "sim/kqsim/device_profile.h"

#include <algorithm>
#include <cstring>

namespace kqsim {
namespace {

// parseProfiles looks for this prefix before it adds a line number, so a change of the wording is
// needed in both places.
[[noreturn]] void fail(int line, const std::string& what) {
    throw ConfigError("profile line " + std::to_string(line) + ": " + what);
}

// Shorter passwords are filled up with zero bytes: "ab" gives 61 62 00 00. An empty text gives
// four zeros, which hasPassword() takes as no password.
std::array<std::uint8_t, 4> passwordBytes(int line, const std::string& text) {
    if (text.size() > 4) fail(line, "a password has at most four characters");
    std::array<std::uint8_t, 4> out{};
    std::memcpy(out.data(), text.data(), text.size());
    return out;
}

std::uint32_t requireIp(int line, const std::string& text) {
    auto ip = parseIpv4(text);
    if (!ip) fail(line, "\"" + text + "\" is not an IPv4 address");
    return *ip;
}

// Words may be separated by spaces, tabs or commas. One bad word refuses the whole list.
std::vector<std::uint16_t> parseWords(int line, const std::string& text) {
    std::vector<std::uint16_t> words;
    for (const auto& w : splitWords(text, " \t,")) {
        auto v = parseNumber(w, 0xFFFF);
        if (!v) fail(line, "\"" + w + "\" is not a 16-bit word");
        words.push_back(static_cast<std::uint16_t>(*v));
    }
    return words;
}

// Handles the lines of a [device] section and the overrides alike. A plain field keeps the last
// value given, while maps and sets such as registers and silentStations gather entries over
// several lines.
void applyDeviceKey(DeviceProfile& p, const ConfigLine& l, const BlockTables& tables) {
    const auto& k = l.key;
    const auto& v = l.value;
    if (k == "type") {
        // Naming the same type again after the blocks is allowed, since their sizes stay right.
        const auto type = static_cast<std::uint16_t>(requireNumber(v, 0xFFFF, "type"));
        // The blocks are laid out by the type they follow.
        if (!p.blocks.empty() && type != p.typeCode) fail(l.number, "type must come before blocks");
        p.typeCode = type;
        if (!tables.find(p.typeCode)) fail(l.number, "no block table for type " + v);
    } else if (k == "name") {
        // The name field in block 0 has 32 bytes, so 31 characters leave room for a closing zero.
        if (v.size() > 31) fail(l.number, "a module name has at most 31 characters");
        p.name = v;
    } else if (k == "mac") {
        auto mac = parseMac(v);
        if (!mac) fail(l.number, "\"" + v + "\" is not a MAC address");
        std::copy(mac->begin(), mac->end(), p.mac.begin());
    } else if (k == "ip") p.ip = requireIp(l.number, v);
    else if (k == "netmask") p.netmask = requireIp(l.number, v);
    else if (k == "gateway") p.gateway = requireIp(l.number, v);
    else if (k == "firmware") p.firmware = static_cast<std::uint16_t>(requireNumber(v, 0xFFFF, "firmware"));
    else if (k == "subtype") p.subtype = static_cast<std::uint16_t>(requireNumber(v, 0xFFFF, "subtype"));
    else if (k == "node_number") p.nodeNumber = static_cast<std::uint16_t>(requireNumber(v, 0xFFFF, "node_number"));
    else if (k == "password") p.password = passwordBytes(l.number, v);
    else if (k == "blocks") {
        // The type is needed at this point because its table gives the size of each listed block.
        const auto* type = tables.find(p.typeCode);
        if (!type) fail(l.number, "blocks must follow type");
        // A later blocks line, such as an override, replaces the list instead of adding to it.
        p.blocks.clear();
        for (const auto& w : splitWords(v, " \t,")) {
            const auto id = static_cast<std::uint16_t>(requireNumber(w, 0xFFFF, "block id"));
            const auto* layout = type->find(id);
            if (!layout) fail(l.number, "type " + type->name + " has no block " + w);
            p.blocks[id] = Bytes(layout->size, 0);
        }
    } else if (k.rfind("reply.", 0) == 0) {
        const auto id = static_cast<std::uint16_t>(requireNumber(k.substr(6), 0xFFFF, "block id"));
        p.replySize[id] = requireNumber(v, 4096, "reply size");
    } else if (k == "modbus") {
        p.modbus = (v == "on" || v == "1" || v == "yes");
    } else if (k == "modbus.unit") p.modbusUnit = static_cast<std::uint8_t>(requireNumber(v, 255, "modbus.unit"));
    else if (k == "modbus.serial") {
        if (v == "rtu") p.serialModbus = ModbusSerialMode::Rtu;
        else if (v == "ascii") p.serialModbus = ModbusSerialMode::Ascii;
        else if (v == "off") p.serialModbus = ModbusSerialMode::Off;
        else fail(l.number, "modbus.serial is rtu, ascii or off");
    } else if (k == "modbus.probe") p.probeWords = parseWords(l.number, v);
    else if (k.rfind("modbus.reg.", 0) == 0) {
        // The key names the first register and the words fill those that follow: "modbus.reg.16 =
        // 5 6" sets register 16 to 5 and register 17 to 6.
        auto addr = static_cast<std::uint16_t>(requireNumber(k.substr(11), 0xFFFF, "register"));
        for (auto word : parseWords(l.number, v)) p.registers[addr++] = word;
    } else if (k.rfind("modbus.input.", 0) == 0) {
        auto addr = static_cast<std::uint16_t>(requireNumber(k.substr(13), 0xFFFF, "input"));
        for (auto bit : parseWords(l.number, v)) {
            if (bit > 1) fail(l.number, "discrete inputs are 0 or 1");
            p.inputs[addr++] = bit != 0;
        }
    } else if (k.rfind("drive.", 0) == 0) {
        // Kept as plain text under the rest of the key, so a mistyped drive key or value raises no
        // error at this point.
        p.drive[k.substr(6)] = v;
    } else if (k.rfind("modbus.counting.", 0) == 0) {
        const auto addr = static_cast<std::uint16_t>(requireNumber(k.substr(16), 0xFFFF, "register"));
        p.counting[addr] = static_cast<std::uint16_t>(requireNumber(v, 0xFFFF, "step"));
    } else if (k.rfind("modbus.toggling.", 0) == 0) {
        const auto addr = static_cast<std::uint16_t>(requireNumber(k.substr(16), 0xFFFF, "input"));
        if (requireNumber(v, 1, "toggling") != 0) p.toggling.insert(addr);
    } else if (k.rfind("modbus.missing.", 0) == 0) {
        const auto addr = static_cast<std::uint16_t>(requireNumber(k.substr(15), 0xFFFF, "address"));
        if (requireNumber(v, 1, "missing") != 0) p.missing.insert(addr);
    } else if (k == "rs485.silent") {
        for (const auto& w : splitWords(v, " \t,"))
            p.silentStations.insert(static_cast<std::uint8_t>(requireNumber(w, 247, "station")));
    } else {
        fail(l.number, "unknown key \"" + k + "\"");
    }
}

// Lines of a [block N] section: "u8.<off> = v", "u16.<off> = v", "u32.<off> = v",
// "ip.<off> = a.b.c.d", "text.<off> = chars", "hex.<off> = bytes".
void applyBlockKey(Bytes& block, const ConfigLine& l) {
    // The first dot parts the kind from the offset: "u16.12" means a 16-bit value at byte 12.
    const auto dot = l.key.find('.');
    if (dot == std::string::npos) fail(l.number, "block entries are <kind>.<offset> = value");
    const std::string kind = l.key.substr(0, dot);
    const std::size_t off = requireNumber(l.key.substr(dot + 1), 65535, "offset");
    // The branches only fill this buffer; the bounds check and the copy after them serve all
    // kinds. A text entry writes just its characters, without a closing zero.
    Bytes bytes;
    if (kind == "u8") bytes = {static_cast<std::uint8_t>(requireNumber(l.value, 0xFF, "u8"))};
    else if (kind == "u16") {
        bytes.resize(2);
        putU16(bytes.data(), static_cast<std::uint16_t>(requireNumber(l.value, 0xFFFF, "u16")));
    } else if (kind == "u32" || kind == "ip") {
        bytes.resize(4);
        putU32(bytes.data(), kind == "ip" ? requireIp(l.number, l.value)
                                          : static_cast<std::uint32_t>(requireNumber(l.value, 0xFFFFFFFF, "u32")));
    } else if (kind == "text") bytes.assign(l.value.begin(), l.value.end());
    else if (kind == "hex") {
        auto hex = parseHexBytes(l.value);
        if (!hex) fail(l.number, "\"" + l.value + "\" is not hex bytes");
        bytes = *hex;
    } else fail(l.number, "unknown block entry kind \"" + kind + "\"");
    // Offsets count from the start of the block, change mask included. Those below 4 are refused,
    // which keeps the mask zero. In an 8-byte block u32.4 just fits and u32.5 does not.
    if (off < 4 || off + bytes.size() > block.size()) fail(l.number, "bytes outside the block");
    std::copy(bytes.begin(), bytes.end(), block.begin() + off);
}

// Copies the name to bytes 4 to 35 of block 0 and the three addresses to 36, 40 and 44. A block 0
// of fewer than 48 bytes cannot hold them all and is left untouched.
void writeIdentity(DeviceProfile& p) {
    auto it = p.blocks.find(0);
    if (it == p.blocks.end() || it->second.size() < 48) return;
    auto& b = it->second;
    std::fill(b.begin() + 4, b.begin() + 36, 0);
    std::copy(p.name.begin(), p.name.end(), b.begin() + 4);
    putU32(b.data() + 36, p.ip);
    putU32(b.data() + 40, p.netmask);
    putU32(b.data() + 44, p.gateway);
}

// Splits at the first '=', so the value may contain more of them. The key is lowered before it is
// compared with the key names.
ConfigLine overrideLine(const std::string& text) {
    ConfigLine l;
    l.text = text;
    const auto eq = text.find('=');
    if (eq == std::string::npos) throw ConfigError("override \"" + text + "\" is not key=value");
    l.key = lowerCase(trim(text.substr(0, eq)));
    l.value = trim(text.substr(eq + 1));
    return l;
}

} // namespace

std::vector<DeviceProfile> parseProfiles(const std::string& text, const std::vector<std::string>& overrides,
                                         const BlockTables& tables) {
    std::vector<DeviceProfile> devices;
    // The pointers lead into sections, which stays unchanged until this function returns.
    std::vector<std::pair<std::uint16_t, const ConfigSection*>> pendingBlocks;
    const auto sections = parseConfigText(text);
    // Completes the newest device. It runs whenever a [device] section starts and once more after
    // the loop; the first call finds no device and does nothing.
    auto finish = [&] {
        if (devices.empty()) return;
        auto& p = devices.back();
        std::vector<ConfigLine> blockOverrides;
        // The overrides are parsed anew for each device, as all of them apply to each one. Those
        // for block bytes are set aside, because the blocks they name may not exist yet.
        for (const auto& o : overrides) {
            ConfigLine l = overrideLine(o);
            // "block11.u16.12=0x0501" sets block bytes like a [block 11] line
            if (l.key.rfind("block", 0) == 0 && l.key.find('.') != std::string::npos && l.key != "blocks")
                blockOverrides.push_back(std::move(l));
            else
                applyDeviceKey(p, l, tables);
        }
        if (p.typeCode == 0) throw ConfigError("profile: a [device] has no type");
        if (p.blocks.empty()) {
            // The lookup cannot give null here, as applyDeviceKey throws for a type without a
            // table. A device that lists no blocks gets all blocks of its type, filled with zeros.
            for (const auto& [id, layout] : tables.find(p.typeCode)->blocks) p.blocks[id] = Bytes(layout.size, 0);
        }
        if (!p.blocks.count(0)) throw ConfigError("profile: every device answers block 0");
        // Runs after the device overrides, so that a changed name or address reaches block 0, and
        // before the block lines, so that these can still replace the same bytes.
        writeIdentity(p);
        for (const auto& [id, section] : pendingBlocks) {
            auto it = p.blocks.find(id);
            if (it == p.blocks.end()) fail(section->number, "the device has no block " + std::to_string(id));
            for (const auto& l : section->lines) applyBlockKey(it->second, l);
        }
        // Emptied so that the next device does not receive these sections too.
        pendingBlocks.clear();
        for (auto l : blockOverrides) {
            const auto dot = l.key.find('.');
            // In "block11.u16.12" the first dot is at position 7, so the two characters from
            // position 5 give id 11. What follows the dot, "u16.12", becomes the key that
            // applyBlockKey expects.
            const auto id = static_cast<std::uint16_t>(requireNumber(l.key.substr(5, dot - 5), 0xFFFF, "block id"));
            auto it = p.blocks.find(id);
            if (it == p.blocks.end()) throw ConfigError("override " + l.text + ": the device has no block " + std::to_string(id));
            l.key = l.key.substr(dot + 1);
            applyBlockKey(it->second, l);
        }
    };
    for (const auto& section : sections) {
        if (section.header[0] == "device") {
            // A new [device] completes the one before it, together with the [block] sections read
            // since.
            finish();
            devices.emplace_back();
            for (const auto& l : section.lines) {
                if (l.key.empty()) fail(l.number, "expected key = value");
                try {
                    applyDeviceKey(devices.back(), l, tables);
                } catch (const ConfigError& e) {
                    const std::string what = e.what();
                    // Messages that already name a line pass unchanged; those raised without one
                    // get the number of this line.
                    if (what.rfind("profile line", 0) == 0) throw;
                    fail(l.number, what);
                }
            }
        } else if (section.header[0] == "block" && section.header.size() == 2) {
            if (devices.empty()) fail(section.number, "[block] before [device]");
            // Only queued here, because an override applied in finish can still change which
            // blocks the device has.
            pendingBlocks.emplace_back(static_cast<std::uint16_t>(requireNumber(section.header[1], 0xFFFF, "block id")),
                                       &section);
        } else {
            fail(section.number, "expected [device] or [block <id>]");
        }
    }
    // No further [device] section follows the last device, so it is completed here.
    finish();
    return devices;
}

std::vector<DeviceProfile> loadProfileFile(const std::string& path, const std::vector<std::string>& overrides,
                                           const BlockTables& tables) {
    // The file is read inside the try as well, so a ConfigError from reading also gets the path in
    // front.
    try {
        return parseProfiles(readTextFile(path), overrides, tables);
    } catch (const ConfigError& e) {
        throw ConfigError(path + ": " + e.what());
    }
}

} // namespace kqsim
