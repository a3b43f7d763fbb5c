/*
 * Turns profile text into a ControllerSetup with its modules, and builds the sample history blocks
 * a module can start with. parseProfile walks the sections in file order and hands each line to
 * controllerKey or moduleKey, which check the value and store it. Memory keys end up in word maps,
 * one per area, with file bytes packed two to a word. Order matters: a module section uses the
 * series read so far, so the controller section has to come first for its series to count. Bad
 * input ends the parse with a ConfigError, and no partial setup is returned.
 */
#include "sim/blxsim/blx_profile.h"

#include "sim/common/text_config.h"

#include <algorithm>
#include <fstream>
#include <iterator>

namespace blxsim {
namespace {

using simcommon::ConfigError;
using simcommon::ConfigLine;
using simcommon::requireNumber;

// An empty value gives an empty list, and the 0xFFFF limit is what makes the narrowing cast
// lossless.
std::vector<std::uint16_t> words(const ConfigLine& line) {
    std::vector<std::uint16_t> out;
    for (const auto& w : simcommon::splitWords(line.value))
        out.push_back(static_cast<std::uint16_t>(requireNumber(w, 0xFFFF, "line " + std::to_string(line.number))));
    return out;
}

// Packs bytes high byte first, one word per address. An odd last byte becomes the high half of a
// word padded with zero: 12 34 56 at address 0x100 gives 0x1234 at 0x100 and 0x5600 at 0x101.
// Words already in the map at those addresses are overwritten.
void putWords(std::map<std::uint32_t, std::uint16_t>& area, std::uint32_t at, const Bytes& bytes) {
    for (std::size_t i = 0; i < bytes.size(); i += 2) {
        const std::uint8_t lo = i + 1 < bytes.size() ? bytes[i + 1] : 0;
        area[at + static_cast<std::uint32_t>(i / 2)] = static_cast<std::uint16_t>((bytes[i] << 8) | lo);
    }
}

// The pointer leads into m itself, so it is valid only while m lives. Null means an unknown area
// name, which moduleKey reports as an unknown key.
std::map<std::uint32_t, std::uint16_t>* areaOf(ModuleSetup& m, const std::string& name) {
    if (name == "data") return &m.data;
    if (name == "text") return &m.text;
    if (name == "groups") return &m.groups;
    return nullptr;
}

Bytes readBinary(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ConfigError("cannot read " + path);
    return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Applies one line of a module section. The dotted memory keys are tested last, after the fixed
// names, and a later line overwrites what an earlier one put at the same address, so a data line
// after history can change single words of the block.
void moduleKey(ModuleSetup& m, const ConfigLine& l, int series, const std::string& folder) {
    const std::string where = "line " + std::to_string(l.number);
    const std::string& k = l.key;
    if (k == "extension" || k == "slot") {
        m.slot = static_cast<int>(requireNumber(l.value, 255, where));
    } else if (k == "rack") {
        m.rack = static_cast<int>(requireNumber(l.value, 255, where));
    } else if (k == "module_word") {
        m.moduleWord = static_cast<std::uint16_t>(requireNumber(l.value, 0xFFFF, where));
    } else if (k == "firmware") {
        m.firmware = static_cast<std::uint32_t>(requireNumber(l.value, 0xFFFFFFFF, where));
    } else if (k == "ready_after") {
        m.readyAfterPolls = static_cast<int>(requireNumber(l.value, 1000, where));
    } else if (k == "status") {
        m.status = words(l);
        if (m.status.size() > 9) throw ConfigError(where + ": at most 9 status words");
    } else if (k == "error_log") {
        m.errorLog = words(l);
        if (m.errorLog.size() > 20) throw ConfigError(where + ": at most 20 error log codes");
    } else if (k == "history") {
        if (l.value != "plain" && l.value != "wrapped") throw ConfigError(where + ": history is plain or wrapped");
        const bool wrapped = l.value == "wrapped";
        // Series 2 keeps its history blocks at other addresses and with a smaller ring, so the
        // addresses and the historyBlock call must use the same series.
        const std::uint32_t at1 = series == 2 ? addr::History1Ilkara : addr::History1Orunel;
        const std::uint32_t at2 = series == 2 ? addr::History2Ilkara : addr::History2Orunel;
        putWords(m.data, at1, historyBlock(series, wrapped));
        // The second port gets the opposite layout, so one module shows both a plain and a wrapped
        // ring whichever value is given.
        putWords(m.data, at2, historyBlock(series, !wrapped));
    } else if (k.rfind("preload.", 0) == 0 || k.find('.') != std::string::npos) {
        // data.ADDR = words, or preload.AREA.ADDR = file
        const bool preload = k.rfind("preload.", 0) == 0;
        // Dropping the 8 characters of "preload." leaves the same AREA.ADDR form as a plain key,
        // so "preload.data.100" and "data.100" both split into "data" and "100". Any other number
        // of parts leaves area null and is refused before parts[1] is read.
        const auto parts = simcommon::splitWords(preload ? k.substr(8) : k, ".");
        auto* area = parts.size() == 2 ? areaOf(m, parts[0]) : nullptr;
        if (!area) throw ConfigError(where + ": unknown key " + k);
        const auto at = static_cast<std::uint32_t>(requireNumber(parts[1], 0xFFFFFFF, where));
        if (preload) {
            // An absolute path is taken as it is and a relative one is joined to the profile's
            // folder. The empty test comes first because it guards the look at the first
            // character.
            const std::string path = l.value.empty() || l.value[0] == '/' ? l.value : folder + "/" + l.value;
            putWords(*area, at, readBinary(path));
        } else {
            std::uint32_t a = at;
            for (auto w : words(l)) (*area)[a++] = w;
        }
    } else {
        throw ConfigError(where + ": unknown key " + k);
    }
}

// Applies one line of the controller section. A key that is given twice keeps the later value.
void controllerKey(ControllerSetup& c, const ConfigLine& l) {
    const std::string where = "line " + std::to_string(l.number);
    const std::string& k = l.key;
    if (k == "series") {
        c.series = static_cast<int>(requireNumber(l.value, 2, where));
    } else if (k == "station") {
        c.station = static_cast<std::uint8_t>(requireNumber(l.value, 247, where));
    } else if (k == "probe") {
        const auto w = simcommon::splitWords(l.value);
        // With silent, the two probe words keep whatever they held before; only the flag changes.
        c.probeSilent = l.value == "silent";
        if (!c.probeSilent) {
            if (w.size() != 2) throw ConfigError(where + ": probe is two words or silent");
            c.probeA = static_cast<std::uint16_t>(requireNumber(w[0], 0xFFFF, where));
            c.probeB = static_cast<std::uint16_t>(requireNumber(w[1], 0xFFFF, where));
        }
    } else if (k == "baud") {
        c.baudRate = static_cast<int>(requireNumber(l.value, 921600, where));
    } else if (k == "format") {
        c.formatCode = static_cast<int>(requireNumber(l.value, 11, where));
    } else if (k == "serial") {
        if (l.value != "rtu" && l.value != "ascii") throw ConfigError(where + ": serial is rtu or ascii");
        c.serialAscii = l.value == "ascii";
    } else if (k == "speed_setup_switches") {
        c.speedSetupSwitches = l.value == "on";
    } else if (k == "empty_slot") {
        const auto w = simcommon::splitWords(l.value);
        // An empty optional stands for no answer at all, while a stored word is the error to
        // answer with, so even error 0 differs from silent.
        if (w.size() == 1 && w[0] == "silent") c.emptySlotError.reset();
        else if (w.size() == 2 && w[0] == "error")
            c.emptySlotError = static_cast<std::uint16_t>(requireNumber(w[1], 0xFFFF, where));
        else throw ConfigError(where + ": empty_slot is silent or error <word>");
    } else if (k == "search_type") {
        c.searchType = static_cast<std::uint16_t>(requireNumber(l.value, 0xFFFF, where));
    } else if (k == "mac") {
        const auto mac = simcommon::parseMac(l.value);
        // The length has to be checked before the copy below, which writes as many bytes as were
        // parsed.
        if (!mac || mac->size() != 6) throw ConfigError(where + ": mac is six hex bytes");
        c.mac.emplace();
        std::copy(mac->begin(), mac->end(), c.mac->begin());
    } else if (k == "search_delay") {
        c.searchDelayMs = static_cast<int>(requireNumber(l.value, 10000, where));
    } else if (k == "name") {
        if (l.value.size() > 31) throw ConfigError(where + ": a controller name has at most 31 characters");
        c.name = l.value;
    } else {
        throw ConfigError(where + ": unknown key " + k);
    }
}

// "value   # comment" keeps the value.
std::string withoutComment(const std::string& value) {
    // Starts at 1 because a comment needs a blank before its '#'. So "12  # x" becomes "12", while
    // "a#b" and a value that begins with '#' stay whole.
    for (std::size_t i = 1; i < value.size(); ++i)
        if (value[i] == '#' && (value[i - 1] == ' ' || value[i - 1] == '\t')) return simcommon::trim(value.substr(0, i));
    return value;
}

} // namespace

ControllerSetup parseProfile(const std::string& text, const std::string& folder) {
    ControllerSetup c;
    for (auto section : simcommon::parseConfigText(text)) {
        for (auto& l : section.lines) l.value = withoutComment(l.value);
        const std::string kind = section.header.empty() ? "" : simcommon::lowerCase(section.header[0]);
        if (kind == "controller") {
            for (const auto& l : section.lines) controllerKey(c, l);
        } else if (kind == "module") {
            ModuleSetup m;
            // c.series is the value known at this moment; a controller section further down would
            // not change modules already read.
            for (const auto& l : section.lines) moduleKey(m, l, c.series, folder);
            // Series 0 has no use for a rack number. It is cleared before the check below, so slot
            // 1 in rack 0 and slot 1 in rack 1 count as the same position there.
            if (c.series == 0) m.rack = 0;
            for (const auto& other : c.modules)
                if (other.rack == m.rack && other.slot == m.slot)
                    throw ConfigError("line " + std::to_string(section.number) + ": two modules at one position");
            c.modules.push_back(std::move(m));
        } else {
            throw ConfigError("line " + std::to_string(section.number) + ": unknown section");
        }
    }
    return c;
}

// The folder is the part before the last slash: "a/b.txt" gives "a", and a bare file name gives
// ".". For "/b.txt" it is empty, which still works because moduleKey adds the slash when joining.
ControllerSetup loadProfileFile(const std::string& path) {
    const auto slash = path.find_last_of('/');
    return parseProfile(simcommon::readTextFile(path), slash == std::string::npos ? "." : path.substr(0, slash));
}

// Lays three records, 20 bytes in all, into a zeroed ring behind a 6-byte header. Each record is a
// direction byte, a length byte and that many frame bytes. The block has an even size for both
// ring lengths, 2054 or 2048 bytes, so putWords never has to pad it.
Bytes historyBlock(int series, bool wrapped) {
    const std::size_t ring = series == 2 ? 2042 : 2048;
    const Bytes records[] = {
        {0x80, 0x06, 0x01, 0x03, 0x00, 0x00, 0x00, 0x01},  // TX, 6 bytes
        {0x40, 0x05, 0x01, 0x03, 0x02, 0x00, 0x2A},        // RX, 5 bytes
        {0x80, 0x03, 0x01, 0x03, 0x00},                    // TX, 3 bytes
    };
    Bytes stream;
    for (const auto& r : records) stream.insert(stream.end(), r.begin(), r.end());
    Bytes block(6 + ring, 0);
    // Nine bytes before the end fit the 8-byte first record and one byte of the second, so the
    // wrap cuts a record between its direction and its length. With a 2048 ring head is 2039 and
    // tail becomes 20 - 9 = 11; plain gives 0 and 19.
    const std::size_t head = wrapped ? ring - 9 : 0;
    for (std::size_t i = 0; i < stream.size(); ++i) block[6 + (head + i) % ring] = stream[i];
    // Plain: the tail is the last byte's index; wrapped: the count of bytes after the wrap.
    const std::size_t tail = wrapped ? stream.size() - (ring - head) : stream.size() - 1;
    simcommon::putU16(block.data(), static_cast<std::uint16_t>(head));
    simcommon::putU16(block.data() + 2, static_cast<std::uint16_t>(tail));
    // The frame count has to match the number of entries in records.
    simcommon::putU16(block.data() + 4, 3);
    return block;
}

} // namespace blxsim
