/*
 * Answers Modbus requests on behalf of a simulated drive, computing parameter values from group
 * and position instead of storing them. driveFromKeys builds a DriveSide from text settings, and
 * attachDrive moves it into the device's vendor callback, which passes each request to handle.
 * There the function code picks the branch, and the reply is built from value and record or from
 * the card's block 8. handle is const and keeps nothing between requests.
 */
#include "sim/kqsim/drive_side.h"

#include "sim/kqsim/kq_sim.h"
#include "sim/kqsim/sim_device.h"

#include <cstdio>
#include <sstream>
#include <stdexcept>

namespace kqsim {
namespace {

constexpr std::uint16_t kMonitorValid = 0x232D, kMonitorValues = 0x22C9;
constexpr std::size_t kMonitorRows = 100;

// The attribute patterns the parameters cycle through (by position mod 10):
// plain, two decimals, signed, hexadecimal, read-only, signed with two
// decimals, one decimal, plain, plain, hidden.
constexpr std::uint16_t kAttributes[10] = {0x0000, 0x0200, 0x0080, 0x0040, 0x0008,
                                           0x0280, 0x0100, 0x0000, 0x0000, 0x8000};

// Base 0 lets the text choose its base: "0x10" is 16, "010" is 8. Comparing used with the length
// refuses trailing text such as "12ab", and "-1" wraps to a huge number that the range check
// refuses.
std::uint16_t numberOf(const std::string& text) {
    std::size_t used = 0;
    const unsigned long v = std::stoul(text, &used, 0);
    if (used != text.size() || v > 0xFFFF) throw std::runtime_error("bad drive number \"" + text + "\"");
    return static_cast<std::uint16_t>(v);
}

std::vector<std::string> splitOn(const std::string& text, char sep) {
    std::vector<std::string> out;
    std::stringstream in(text);
    std::string part;
    while (std::getline(in, part, sep))
        if (!part.empty()) out.push_back(part);
    return out;
}

Bytes wordsPdu(const std::vector<std::uint16_t>& words) {
    Bytes out{3, static_cast<std::uint8_t>(words.size() * 2)};
    for (auto w : words) {
        out.push_back(static_cast<std::uint8_t>(w >> 8));
        out.push_back(static_cast<std::uint8_t>(w));
    }
    return out;
}

} // namespace

// Position 12 gives -22, stored as 0xFFEA; group 3, position 7 gives 3007. The plain formula wraps
// at 16 bits from group 66 on: 66000 becomes 464.
std::uint16_t DriveSide::value(int group, int position) const {
    const int kind = position % 10;
    if (kind == 2) return static_cast<std::uint16_t>(-10 - position);       // signed
    if (kind == 5) return 0xFF38;                                           // -200: -2.00
    if (kind == 3) return static_cast<std::uint16_t>(0x1A00 + position);    // hexadecimal
    return static_cast<std::uint16_t>(group * 1000 + position);
}

// Layout: five words in bytes 0-9, the name in 10-25, the unit in 26-29, with zeros after a short
// text. The signed kinds, 2 and 5, carry the ends of the signed 16-bit range in words 1 and 2
// where the others carry 9999 and 0.
Bytes DriveSide::record(int group, int position) const {
    Bytes r(30, 0);
    const int kind = position % 10;
    const std::uint16_t words[5] = {value(group, position),
                                    static_cast<std::uint16_t>(kind == 2 || kind == 5 ? 0x7FFF : 9999),
                                    static_cast<std::uint16_t>(kind == 2 || kind == 5 ? 0x8000 : 0),
                                    kAttributes[kind], static_cast<std::uint16_t>(position)};
    for (int i = 0; i < 5; ++i) putU16(r.data() + 2 * i, words[i]);
    char text[24];
    std::snprintf(text, sizeof text, "Param %02d-%02d", group, position);
    for (std::size_t i = 0; i < 16 && text[i]; ++i) r[10 + i] = static_cast<std::uint8_t>(text[i]);
    const char* unit = kind == 1 ? "Hz" : kind == 6 ? "sec" : "";
    for (std::size_t i = 0; i < 4 && unit[i]; ++i) r[26 + i] = static_cast<std::uint8_t>(unit[i]);
    return r;
}

std::optional<Bytes> DriveSide::handle(const std::uint8_t* pdu, std::size_t len, const SimDevice& card) const {
    if (len < 1) return std::nullopt;
    const std::uint8_t fn = pdu[0];
    if (fn == 3 && len == 5) {
        const std::uint16_t start = getU16(pdu + 1), count = getU16(pdu + 3);
        if (start == 0x2110 && count == 1) return wordsPdu({model});
        if (start == 0x2111 && count == 1) return wordsPdu({static_cast<std::uint16_t>(groups)});
        if ((start != kMonitorValid || count != 7) && (start != kMonitorValues || count != 100))
            return std::nullopt;
        // The card's collected values: block 8's word ranges in stored order.
        std::vector<std::uint16_t> valid(7, 0), values(kMonitorRows, 0);
        std::size_t row = 0;
        if (const Bytes* b8 = card.block(0x08); b8 && b8->size() >= 104) {
            for (int j = 0; j < 16 && row < kMonitorRows; ++j) {
                const std::uint16_t head = getU16(b8->data() + 72 + 4 * j), first = getU16(b8->data() + 74 + 4 * j);
                const int n = head >> 8, station = head & 0xFF;
                if (n == 0 || station == 0) continue;
                for (int k = 0; k < n && row < kMonitorRows; ++k, ++row) {
                    const std::uint16_t a = static_cast<std::uint16_t>(first + k);
                    const int g = a >> 8, p = a & 0xFF;
                    // continue still advances row, so an address that cannot be collected keeps
                    // its place with value 0 and validity bit 0. A first entry of three addresses
                    // from 0x0208, with more than 2 groups, fills rows 0 and 2 with 2008 and 2010;
                    // position 9 is hidden, so valid[0] becomes 0x0005.
                    if (g >= groups || p >= 100 || p % 10 == 9) continue;  // hidden ones: not collected
                    values[row] = value(g, p);
                    valid[row / 16] = static_cast<std::uint16_t>(valid[row / 16] | (1u << (row % 16)));
                }
            }
        }
        return wordsPdu(start == kMonitorValid ? valid : values);
    }
    if (fn == 71) {
        // Answer to the wrapped read device identification frame.
        Bytes body{0x2B, 0x0E, 0x01, 0x01, 0x00, 0x00, static_cast<std::uint8_t>(identification.size())};
        for (std::size_t i = 0; i < identification.size(); ++i) {
            body.push_back(static_cast<std::uint8_t>(i + 1));
            std::size_t length = identification[i].size();
            // Just the announced length grows, no bytes are added: a last object of 6 bytes claims
            // 26.
            if (identificationOverrun && i + 1 == identification.size()) length += 20;
            body.push_back(static_cast<std::uint8_t>(length));
            body.insert(body.end(), identification[i].begin(), identification[i].end());
        }
        // The wrapped length counts the unit byte 0xFF as well as the body, and the leading word
        // adds the 6 bytes before it. One 6-byte object gives a body of 15, a length of 16, a
        // leading word of 22 and 24 data bytes.
        const std::size_t mbap = body.size() + 1;
        Bytes data(2 + 6);
        putU16(data.data(), static_cast<std::uint16_t>(mbap + 6));
        putU16(data.data() + 2, 0x07D0);
        putU16(data.data() + 4, 0);
        putU16(data.data() + 6, static_cast<std::uint16_t>(mbap));
        data.push_back(0xFF);
        data.insert(data.end(), body.begin(), body.end());
        // The limit also keeps the length bytes from wrapping: a single object can have at most
        // 232 bytes (18 go to the wrapping), and 232 + 20 still fits one byte.
        if (identification.empty() || data.size() > 250) return Bytes{static_cast<std::uint8_t>(fn | 0x80), 4};
        Bytes out{fn, static_cast<std::uint8_t>(data.size())};
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
    if (fn == 99) {
        if (len != 5) return Bytes{static_cast<std::uint8_t>(fn | 0x80), 3};
        const std::uint16_t address = getU16(pdu + 1), count = getU16(pdu + 3);
        if (drop.count(address)) return Bytes{};
        Bytes data;
        // The count is not looked at for names. With 5 groups, 0x3100-0x3104 are names, while
        // 0x3105 goes to the parameter branch and is refused as group 49.
        if (address >= 0x3100 && address < 0x3100 + groups) {
            char name[32];
            std::snprintf(name, sizeof name, "Group %d", address - 0x3100);
            data.assign(name, name + std::char_traits<char>::length(name));
        } else {
            const int g = address >> 8, first = address & 0xFF;
            if (g >= groups || first >= 100 || count == 0 || count > 8) return Bytes{static_cast<std::uint8_t>(fn | 0x80), 2};
            // Eight records make 240 bytes, which the one-byte count can hold. A run past position
            // 99 is cut instead of refused: 4 records from 98 return two, 60 bytes.
            for (int p = first; p < first + count && p < 100; ++p) {
                const Bytes r = record(g, p);
                data.insert(data.end(), r.begin(), r.end());
            }
        }
        if (auto it = shortReply.find(address); it != shortReply.end() && it->second < data.size())
            data.resize(it->second);
        // The byte count is taken after the cut, so a shortened reply agrees with itself; the cut
        // may fall inside a record, as 45 bytes do.
        Bytes out{static_cast<std::uint8_t>(otherFunction.count(address) ? 3 : fn), static_cast<std::uint8_t>(data.size())};
        out.insert(out.end(), data.begin(), data.end());
        return out;
    }
    return std::nullopt;
}

DriveSide driveFromKeys(const std::map<std::string, std::string>& keys) {
    DriveSide d;
    for (const auto& [k, v] : keys) {
        if (k == "model") d.model = numberOf(v);
        else if (k == "groups") d.groups = numberOf(v);
        else if (k == "id") d.identification = splitOn(v, ',');
        else if (k == "drop") for (const auto& a : splitOn(v, ' ')) d.drop.insert(numberOf(a));
        else if (k == "other-function") for (const auto& a : splitOn(v, ' ')) d.otherFunction.insert(numberOf(a));
        else if (k == "short") {
            for (const auto& pair : splitOn(v, ' ')) {
                const auto colon = pair.find(':');
                if (colon == std::string::npos) throw std::runtime_error("drive.short is address:bytes");
                d.shortReply[numberOf(pair.substr(0, colon))] = numberOf(pair.substr(colon + 1));
            }
        } else if (k == "id-overrun") d.identificationOverrun = v == "1" || v == "on";
        else throw std::runtime_error("unknown key \"drive." + k + "\"");
    }
    if (d.groups > 255) throw std::runtime_error("drive.groups is at most 255");
    return d;
}

void attachDrive(SimulatedDevice& device, DriveSide drive) {
    // The callback keeps a bare pointer to the card, so the drive has to be attached again
    // whenever device.config is replaced.
    const SimDevice* card = device.config.get();
    device.modbus.vendor = [drive = std::move(drive), card](const std::uint8_t* pdu, std::size_t len) {
        return drive.handle(pdu, len, *card);
    };
}

} // namespace kqsim
