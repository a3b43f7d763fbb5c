/*
 * Builds and takes apart Modbus frames for the three transports. The encoders put the unit before
 * the PDU and add the checksum or header; the RTU and ASCII decoders verify the checksum and
 * return unit and PDU without it. The two length functions only tell where a request ends, so an
 * RTU frame still has to pass decodeRtu() for its CRC.
 */
#include "sim/common/modbus_framing.h"

#include <cctype>
#include <cstdio>

namespace simcommon {

std::uint16_t modbusCrc(const std::uint8_t* data, std::size_t len) {
    std::uint16_t crc = 0xFFFF;
    for (std::size_t i = 0; i < len; ++i) {
        crc ^= data[i];
        for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : static_cast<std::uint16_t>(crc >> 1);
    }
    return crc;
}

std::uint8_t modbusLrc(const std::uint8_t* data, std::size_t len) {
    std::uint8_t sum = 0;
    // The sum wraps at 256 and is then negated, so data and LRC add up to 0: 01 03 sums to 04 and
    // gives FC.
    for (std::size_t i = 0; i < len; ++i) sum = static_cast<std::uint8_t>(sum + data[i]);
    return static_cast<std::uint8_t>(-sum);
}

Bytes rtuFrame(std::uint8_t unit, const Bytes& pdu) {
    Bytes out{unit};
    out.insert(out.end(), pdu.begin(), pdu.end());
    const auto crc = modbusCrc(out.data(), out.size());
    out.push_back(static_cast<std::uint8_t>(crc));       // CRC low byte first
    out.push_back(static_cast<std::uint8_t>(crc >> 8));
    return out;
}

Bytes asciiFrame(std::uint8_t unit, const Bytes& pdu) {
    Bytes raw{unit};
    raw.insert(raw.end(), pdu.begin(), pdu.end());
    raw.push_back(modbusLrc(raw.data(), raw.size()));
    std::string text = ":";
    char buf[3];
    for (auto b : raw) {
        std::snprintf(buf, sizeof buf, "%02X", b);
        text += buf;
    }
    text += "\r\n";
    return Bytes(text.begin(), text.end());
}

Bytes tcpFrame(std::uint16_t transaction, std::uint8_t unit, const Bytes& pdu) {
    Bytes out(7);
    putU16(out.data(), transaction);
    putU16(out.data() + 2, 0);
    // The length field counts the unit as well as the PDU: a 5-byte PDU gives 6, in a frame of 12
    // bytes.
    putU16(out.data() + 4, static_cast<std::uint16_t>(pdu.size() + 1));
    out[6] = unit;
    out.insert(out.end(), pdu.begin(), pdu.end());
    return out;
}

std::optional<std::size_t> mbapRequestLength(const std::uint8_t* data, std::size_t len) {
    if (len < 7) return 0;
    const std::uint16_t length = getU16(data + 4);
    if (getU16(data + 2) != 0 || length < 2 || length > 254) return std::nullopt;
    // Six header bytes precede what the length field counts, so a field of 6 means 12 bytes, and
    // the accepted range gives 8 to 260.
    return len < 6u + length ? 0 : 6u + length;
}

std::size_t rtuRequestLength(const std::uint8_t* data, std::size_t len) {
    if (len < 2) return 0;
    switch (data[1]) {
    case 1: case 2: case 3: case 4: case 6: case kProbeFunction: case 100: return 8;
    // The byte count sits at offset 6; seven bytes up to it and two of CRC surround the data, so a
    // count of 4 gives 13.
    case 16: return len < 7 ? 0 : 9u + data[6];
    case 17: return 4;
    case 35: return 11;
    // The 16-bit count at offset 7 is of two-byte items: 3 of them give 11 + 6 = 17.
    case 36: return len < 9 ? 0 : 11u + 2u * getU16(data + 7);
    default: return 0;
    }
}

std::optional<ModbusAdu> decodeRtu(const std::uint8_t* data, std::size_t len) {
    if (len < 4) return std::nullopt;
    const std::uint16_t crc = static_cast<std::uint16_t>(data[len - 2] | (data[len - 1] << 8));
    if (modbusCrc(data, len - 2) != crc) return std::nullopt;
    return ModbusAdu{data[0], Bytes(data + 1, data + len - 2)};
}

std::optional<ModbusAdu> decodeAscii(const std::string& line) {
    // The shortest line is the colon and three hex pairs: unit, function and LRC. An even number
    // of digits also guarantees that line[i + 1] exists below.
    if (line.size() < 7 || line[0] != ':' || (line.size() - 1) % 2 != 0) return std::nullopt;
    Bytes raw;
    for (std::size_t i = 1; i < line.size(); i += 2) {
        if (!std::isxdigit(static_cast<unsigned char>(line[i])) || !std::isxdigit(static_cast<unsigned char>(line[i + 1])))
            return std::nullopt;
        raw.push_back(static_cast<std::uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
    }
    if (modbusLrc(raw.data(), raw.size() - 1) != raw.back()) return std::nullopt;
    return ModbusAdu{raw[0], Bytes(raw.begin() + 1, raw.end() - 1)};
}

} // namespace simcommon
