/*
 * Keeps a module's memory as sparse word maps and plays out what reads and writes do to it. A
 * write can arrive directly through write(), or as a frame placed in the window registers that
 * writeControl() hands to runWindow(), which calls write() or readForClient() and leaves its
 * answer in the same registers. After storing, write() triggers the effects tied to certain
 * addresses and follows images sent in pieces; once one is complete, its CRC decides a bit in the
 * status words. Status is held twice, in control registers and in data words, and the code here
 * that sets it updates both copies.
 */
#include "sim/blxsim/blx_module.h"

#include "sim/common/modbus_framing.h"

#include <algorithm>
#include <cstdio>

namespace blxsim {
namespace {

using simcommon::getU16;
using simcommon::getU32;

// Data words 0 to 127 are the ones restoreDefaults() puts back.
constexpr std::uint32_t kParameterWords = 128;
constexpr std::uint32_t kTextBase = 0x10000;

std::string hexWord(std::uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%04X", v);
    return buf;
}

using WordMap = std::map<std::uint32_t, std::uint16_t>;
// Returns a reference to one of the caller's maps, so that storing through it changes the module
// itself and not a copy.
WordMap& areaMap(Area area, WordMap& d, WordMap& t, WordMap& g) {
    return area == Area::Data ? d : area == Area::Text ? t : g;
}

} // namespace

const char* areaName(Area area) {
    switch (area) {
    case Area::Data: return "data";
    case Area::Text: return "text";
    case Area::Groups: return "groups";
    }
    return "?";
}

// On an unknown name *area keeps its old value, so the result has to be checked first.
bool parseArea(const std::string& text, Area* area) {
    if (text == "data") *area = Area::Data;
    else if (text == "text") *area = Area::Text;
    else if (text == "groups") *area = Area::Groups;
    else return false;
    return true;
}

BlxModule::BlxModule(int series, ModuleSetup setup) : m_series(series), m_setup(std::move(setup)) { reset(); }

std::string BlxModule::name() const {
    if (m_series == 0) return "ext " + std::to_string(m_setup.slot);
    return "rack " + std::to_string(m_setup.rack) + " slot " + std::to_string(m_setup.slot);
}

// The maps are copied from the setup before loadStatus() runs, because that call overwrites some
// of the data words just loaded.
void BlxModule::reset() {
    m_data = m_setup.data;
    m_text = m_setup.text;
    m_groups = m_setup.groups;
    m_control.clear();
    m_history[0] = m_history[1] = false;
    m_restores = m_clearLogs = 0;
    m_pollsSinceRequest = -1;
    for (auto& end : m_imageEnd) end = 0;
    neverReady = wrongEcho = false;
    loadStatus();
}

void BlxModule::loadStatus() {
    // Firmware and status where each series reads them.
    m_control[cr::Firmware] = static_cast<std::uint16_t>(m_setup.firmware);
    // Series 2 holds the firmware as two words, high half first: 0x00010203 becomes 0x0001 at
    // 0x601 and 0x0203 at 0x602. The other series keep just the low 16 bits, at 0x101.
    if (m_series == 2) {
        m_data[addr::FirmwareLong] = static_cast<std::uint16_t>(m_setup.firmware >> 16);
        m_data[addr::FirmwareLong + 1] = static_cast<std::uint16_t>(m_setup.firmware);
    } else {
        m_data[addr::FirmwareShort] = static_cast<std::uint16_t>(m_setup.firmware);
    }
    // Fills registers 11 to 19 and data words 0x106 to 0x10E alike. A setup list with fewer than
    // nine entries is padded with zeros.
    for (std::uint32_t i = 0; i < 9; ++i) {
        const std::uint16_t w = i < m_setup.status.size() ? m_setup.status[i] : 0;
        m_control[static_cast<std::uint16_t>(cr::Status + i)] = w;
        m_data[addr::StatusShort + i] = w;
    }
    for (std::uint32_t i = 0; i < 20; ++i)
        m_data[addr::StatusLong + i] = i < m_setup.errorLog.size() ? m_setup.errorLog[i] : 0;
}

// Looks the word up without inserting it; an address never stored reads as 0.
std::uint16_t BlxModule::word(Area area, std::uint32_t address) const {
    const auto& m = area == Area::Data ? m_data : area == Area::Text ? m_text : m_groups;
    auto it = m.find(address);
    return it == m.end() ? 0 : it->second;
}

// Stores the word and nothing more. Unlike write(), it neither triggers the effects of special
// addresses nor counts as a piece of an image.
void BlxModule::setWord(Area area, std::uint32_t address, std::uint16_t value) {
    areaMap(area, m_data, m_text, m_groups)[address] = value;
}

// Bytes come out high half first, so words 0x1234 and 0x5678 read as three bytes give 12 34 56.
Bytes BlxModule::read(Area area, std::uint32_t address, std::size_t bytes) const {
    Bytes out;
    for (std::size_t i = 0; i < bytes; ++i) {
        const std::uint16_t w = word(area, address + static_cast<std::uint32_t>(i / 2));
        out.push_back(static_cast<std::uint8_t>(i % 2 == 0 ? w >> 8 : w));
    }
    return out;
}

Bytes BlxModule::readForClient(Area area, std::uint32_t address, std::size_t bytes) const {
    Bytes out = read(area, address, bytes);
    if (!corruptImageCrc) return out;
    for (int which = 0; which < 3; ++which) {
        if ((which == 0) != (area == Area::Groups)) continue;
        const std::uint32_t start = which == 0 ? 0 : which == 1 ? addr::Sequence1 : addr::Sequence2;
        if (address < start) continue;
        const std::size_t crcAt = imageCovered(which);
        const std::size_t from = 2u * (address - start);
        // Flips the first CRC byte in the returned copy, when the requested range includes it; the
        // stored image stays intact. For a sequence of 2 entries the CRC starts at byte 42, so a
        // 20-byte read from 0xD010 begins at byte 32 and has its byte 10 changed.
        if (crcAt >= from && crcAt < from + bytes) out[crcAt - from] ^= 0xFF;
    }
    return out;
}

// Address 0x10005 becomes text word 5, while 0xFFFF is still a data word.
void BlxModule::splitRegisterAddress(std::uint32_t address, Area* area, std::uint32_t* inArea) {
    *area = address >= kTextBase ? Area::Text : Area::Data;
    *inArea = address >= kTextBase ? address - kTextBase : address;
}

std::string BlxModule::write(Area area, std::uint32_t address, const Bytes& bytes) {
    auto& m = areaMap(area, m_data, m_text, m_groups);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        std::uint16_t& w = m[address + static_cast<std::uint32_t>(i / 2)];
        // Each byte replaces one half of its word and keeps the other, so a write with an odd
        // length leaves the low half of its last word as it was.
        w = i % 2 == 0 ? static_cast<std::uint16_t>((bytes[i] << 8) | (w & 0xFF))
                       : static_cast<std::uint16_t>((w & 0xFF00) | bytes[i]);
    }
    std::string note;
    // Effects depend on the address the write starts at and on its first full word, hence the need
    // for two bytes. A block that starts at word 8 and runs over word 9 stores the new value there
    // but does not switch the history.
    if (area == Area::Data && bytes.size() >= 2) {
        const std::uint16_t value = getU16(bytes.data());
        if (address == addr::HistorySwitch1 || address == addr::HistorySwitch2) {
            const int port = address == addr::HistorySwitch1 ? 1 : 2;
            m_history[port - 1] = value == 1;
            note = "COM" + std::to_string(port) + " history " + (value == 1 ? "recording" : "stopped");
        } else if (address == addr::ClearLog) {
            // The value written does not matter here: a write of two or more bytes to this address
            // empties the 20 log words.
            ++m_clearLogs;
            for (std::uint32_t i = 0; i < 20; ++i) m_data[addr::StatusLong + i] = 0;
            note = "error log cleared";
        } else if (address == addr::RestoreIlkara && m_series == 2 && value == 2) {
            note = restoreDefaults("0x8014 = 2");
        }
    }
    // Must come after the bytes are stored, since the CRC check reads the image back from the
    // maps.
    trackImage(area, address, bytes.size());
    return note;
}

// Joins successive writes into one image and keeps in m_imageEnd how far it reaches without a gap.
// A piece at offset 0 starts afresh; a piece may overlap earlier ones. After 70 bytes at 0xD000
// the end is 70, so a piece at 0xD023 (byte 70) continues the image, while one at 0xD024 (byte 72)
// leaves a gap and is ignored.
void BlxModule::trackImage(Area area, std::uint32_t address, std::size_t bytes) {
    int which = -1;
    std::uint32_t start = 0;
    if (area == Area::Groups) {
        which = 0;
    } else if (area == Area::Data && address >= addr::Sequence1 && address < addr::Sequence1 + 0x800) {
        which = 1;
        start = addr::Sequence1;
    } else if (area == Area::Data && address >= addr::Sequence2 && address < addr::Sequence2 + 0x800) {
        which = 2;
        start = addr::Sequence2;
    }
    if (which < 0) return;
    const std::size_t from = 2u * (address - start);
    if (from == 0) m_imageEnd[which] = 0;
    if (from > m_imageEnd[which]) return;  // not the next piece of an image
    m_imageEnd[which] = std::max(m_imageEnd[which], from + bytes);
    checkImage(which);
}

// The length is taken from the image's own first bytes, so it means something only once those are
// written. A sequence whose first word is 3 gives 34 + 12 = 46, which puts its CRC at bytes 46 and
// 47.
std::size_t BlxModule::imageCovered(int which) const {
    // Length covered by the CRC: group list 4 + its length word, sequence 34 + 4 per entry.
    if (which == 0) {
        const Bytes head = read(Area::Groups, 0, 4);
        return 4u + getU32(head.data());
    }
    return 34u + 4u * word(Area::Data, which == 1 ? addr::Sequence1 : addr::Sequence2);
}

void BlxModule::checkImage(int which) {
    const Area area = which == 0 ? Area::Groups : Area::Data;
    const std::uint32_t start = which == 0 ? 0 : which == 1 ? addr::Sequence1 : addr::Sequence2;
    const std::size_t covered = imageCovered(which);
    // Waits until both CRC bytes have arrived. The upper bound keeps a huge length word from
    // causing an equally huge read.
    if (covered > 0x10000 || m_imageEnd[which] < covered + 2) return;
    const Bytes image = read(area, start, covered + 2);
    const std::uint16_t crc = simcommon::modbusCrc(image.data(), covered);
    // The CRC is stored low byte first, unlike the words around it.
    const bool bad = image[covered] != (crc & 0xFF) || image[covered + 1] != (crc >> 8);
    // The single group list counts for both ports, so its result goes to both status words; a
    // sequence affects just the port of its own number.
    if (which == 0) {
        setUdLinkBit(1, bad);
        setUdLinkBit(2, bad);
    } else {
        setUdLinkBit(which, bad);
    }
    // Ends tracking, so that the image is judged once. Later pieces at other offsets are ignored
    // until a write at offset 0 begins a new image.
    m_imageEnd[which] = 0;
}

// Sets or clears the bit in registers 13 or 14 and in data words 0x108 or 0x109, so both ways of
// reading the status agree. A good image thus removes the mark left by a bad one.
void BlxModule::setUdLinkBit(int port, bool bad) {
    // Status word 2 is COM1's UD Link word, word 3 COM2's; bit 8 the data checksum.
    const std::uint32_t index = port == 1 ? 2 : 3;
    auto apply = [&](std::uint16_t& w) { w = bad ? (w | 0x0100) : (w & ~0x0100); };
    apply(m_control[static_cast<std::uint16_t>(cr::Status + index)]);
    apply(m_data[addr::StatusShort + index]);
}

// Reads the control-register copy, not the data words from 0x106.
std::uint16_t BlxModule::statusWord(int index) const {
    auto it = m_control.find(static_cast<std::uint16_t>(cr::Status + index));
    return it == m_control.end() ? 0 : it->second;
}

// Parameters preloaded by the setup return to those values and the rest are erased, so they read
// 0. Text, groups and data words from 128 up are left alone.
std::string BlxModule::restoreDefaults(const std::string& how) {
    ++m_restores;
    for (std::uint32_t a = 0; a < kParameterWords; ++a) {
        auto it = m_setup.data.find(a);
        if (it == m_setup.data.end()) m_data.erase(a);
        else m_data[a] = it->second;
    }
    return "return to default (" + how + "), parameters reset";
}

// Reading register 117 has a side effect: it counts as a poll while a frame is running. With
// readyAfterPolls at 3, the polls give 1, 1 and then 2; with no frame running it reads 0. The
// value comes from the poll counter, not from what was last written there. The 32-bit loop
// variable lets a range that runs past 65535 come to an end.
Bytes BlxModule::readControl(std::uint16_t reg, std::uint16_t count) {
    Bytes out;
    for (std::uint32_t r = reg; r < std::uint32_t(reg) + count; ++r) {
        std::uint16_t w = 0;
        if (r == cr::State) {
            w = 0;
            if (m_pollsSinceRequest >= 0) {
                ++m_pollsSinceRequest;
                w = (!neverReady && m_pollsSinceRequest >= m_setup.readyAfterPolls) ? 2 : 1;
            }
        } else if (auto it = m_control.find(static_cast<std::uint16_t>(r)); it != m_control.end()) {
            w = it->second;
        }
        out.push_back(static_cast<std::uint8_t>(w >> 8));
        out.push_back(static_cast<std::uint8_t>(w));
    }
    return out;
}

// Registers end at 199, so 80 words at 120 fit and 81 are refused with nothing stored. The frame
// must be in the window before a lone 1 is written to register 116, because that write runs it at
// once. The answer is then already in the window, and only register 117 makes the client wait.
// *note is set just when a frame runs.
bool BlxModule::writeControl(std::uint16_t reg, const Bytes& words, std::string* note) {
    const std::size_t count = words.size() / 2;
    if (reg + count > cr::Window + cr::WindowWords) return false;
    for (std::size_t i = 0; i < count; ++i) m_control[static_cast<std::uint16_t>(reg + i)] = getU16(words.data() + 2 * i);
    // A single word written to register 117, whatever its value, ends the running state, and the
    // register reads 0 until the next request.
    if (reg == cr::State && count == 1) m_pollsSinceRequest = -1;
    if (reg == cr::Request && count == 1 && getU16(words.data()) == 1) {
        *note = runWindow();
        m_pollsSinceRequest = 0;
    }
    return true;
}

std::string BlxModule::runWindow() {
    // The frame is a copy of the window, with the code in byte 1 and, for most codes, an address
    // in bytes 2 and 3. Reading from 120 up does not touch register 117, so no poll is counted.
    const Bytes frame = readControl(cr::Window, cr::WindowWords);
    const std::uint8_t code = frame[1];
    const std::uint16_t a = getU16(frame.data() + 2);
    Bytes answer(2 * cr::WindowWords, 0);
    answer[1] = wrongEcho ? static_cast<std::uint8_t>(code ^ 0x80) : code;
    std::string note = "window 0x" + [&] { char b[4]; std::snprintf(b, sizeof b, "%02X", code); return std::string(b); }();
    auto writeBytes = [&](Area area, std::uint32_t at, const std::uint8_t* p, std::size_t n) {
        note += std::string(" ") + areaName(area) + " " + hexWord(at) + " bytes " + std::to_string(n);
        const std::string effect = write(area, at, Bytes(p, p + n));
        if (!effect.empty()) note += "; " + effect;
    };
    switch (code) {
    case 0x10:
    case 0x69: {
        const std::size_t n = frame[6];
        // Ignored frames return before the loop at the end, so the window still holds the request
        // instead of an answer.
        if (n < 1 || n > 70) return note + " bad byte count, ignored";
        writeBytes(code == 0x10 ? Area::Data : Area::Text, a, frame.data() + 7, n);
        break;
    }
    case 0x03:
    case 0x67: {
        // The request counts words but the answer gives bytes: 38 words make 76, the largest size
        // accepted, stored in byte 2 with the data from byte 3.
        const std::size_t n = 2u * getU16(frame.data() + 4);
        if (n > 76) return note + " too many words, ignored";
        const Area area = code == 0x03 ? Area::Data : Area::Text;
        const Bytes data = readForClient(area, a, n);
        answer[2] = static_cast<std::uint8_t>(n);
        std::copy(data.begin(), data.end(), answer.begin() + 3);
        note += std::string(" read ") + areaName(area) + " " + hexWord(a) + " words " + std::to_string(n / 2);
        break;
    }
    case 0x6B: {
        // The length word counts 6 bytes more than the data, so 76 means 70 data bytes, which
        // start at byte 10 and end with the window. A length below 6 would wrap around in the
        // unsigned subtraction, so the next line tests the length word itself too.
        const std::size_t n = getU16(frame.data() + 2) - 6u;
        if (getU16(frame.data() + 2) < 7 || n > 70) return note + " bad byte count, ignored";
        writeBytes(Area::Groups, getU32(frame.data() + 4), frame.data() + 10, n);
        break;
    }
    case 0x6A: {
        const std::uint32_t offset = getU32(frame.data() + 4);
        const std::size_t n = 2u * getU16(frame.data() + 8);
        if (n > 74) return note + " too many words, ignored";
        const Bytes data = readForClient(Area::Groups, offset, n);
        // This answer has a 16-bit byte count in bytes 2 and 3, and its data begins at byte 6, not
        // at byte 3 as for the data and text reads.
        simcommon::putU16(answer.data() + 2, static_cast<std::uint16_t>(n));
        std::copy(data.begin(), data.end(), answer.begin() + 6);
        note += " read groups " + hexWord(offset) + " words " + std::to_string(n / 2);
        break;
    }
    case 0x06: {
        const Bytes value(frame.begin() + 4, frame.begin() + 6);
        note += " command " + hexWord(a) + " value " + hexWord(getU16(value.data()));
        // Going through write() gives a single-word command the same effects as a block write;
        // value 2 at 0x8014, for example, restores the defaults on series 2.
        const std::string effect = write(Area::Data, a, value);
        if (!effect.empty()) note += "; " + effect;
        break;
    }
    case 0x68:
        note += "; " + restoreDefaults("window 0x68");
        // The answer repeats the request's bytes 2 to 5.
        std::copy(frame.begin() + 2, frame.begin() + 6, answer.begin() + 2);
        break;
    default:
        // An unknown code is answered with code 0, and the window is still overwritten, unlike for
        // an ignored frame.
        answer[1] = 0;
        note += " unknown frame code";
    }
    // Replaces the request with the answer across all 80 registers; bytes the answer did not set
    // become 0.
    for (std::size_t i = 0; i < cr::WindowWords; ++i)
        m_control[static_cast<std::uint16_t>(cr::Window + i)] = getU16(answer.data() + 2 * i);
    return note;
}

} // namespace blxsim
