#include "sim/kqsim/modbus_slave.h"

#include <cctype>
#include <cstdio>
#include <string>

namespace kqsim {
namespace {

Bytes exception(std::uint8_t function, std::uint8_t code) {
    return {static_cast<std::uint8_t>(function | 0x80), code};
}

Bytes wordsReply(std::uint8_t function, const std::vector<std::uint16_t>& words) {
    Bytes out{function, static_cast<std::uint8_t>(words.size() * 2)};
    for (auto w : words) {
        out.push_back(static_cast<std::uint8_t>(w >> 8));
        out.push_back(static_cast<std::uint8_t>(w));
    }
    return out;
}

} // namespace

Bytes ModbusSlave::handlePdu(const std::uint8_t* pdu, std::size_t len) {
    if (len < 1) return {};
    const std::uint8_t fn = pdu[0];
    switch (fn) {
    case 3:
    case 4: {
        if (len != 5) return exception(fn, 3);
        const std::uint16_t start = getU16(pdu + 1), count = getU16(pdu + 3);
        if (count == 0 || count > 125 || start + count > 0x10000) return exception(fn, 3);
        std::vector<std::uint16_t> words;
        for (std::uint32_t a = start; a < std::uint32_t(start) + count; ++a) {
            auto it = registers.find(static_cast<std::uint16_t>(a));
            words.push_back(it == registers.end() ? 0 : it->second);
        }
        return wordsReply(fn, words);
    }
    case 6: {
        if (len != 5) return exception(fn, 3);
        registers[getU16(pdu + 1)] = getU16(pdu + 3);
        return Bytes(pdu, pdu + 5);
    }
    case 16: {
        if (len < 6) return exception(fn, 3);
        const std::uint16_t start = getU16(pdu + 1), count = getU16(pdu + 3);
        if (count == 0 || count > 123 || pdu[5] != count * 2 || len != 6u + count * 2u || start + count > 0x10000)
            return exception(fn, 3);
        for (std::uint16_t i = 0; i < count; ++i) registers[static_cast<std::uint16_t>(start + i)] = getU16(pdu + 6 + 2 * i);
        return Bytes(pdu, pdu + 5);
    }
    case kProbeFunction: {
        // Data: start word, word count. Answered like a register read of the probe words.
        if (len != 5 || probeWords.empty()) return exception(fn, probeWords.empty() ? 1 : 3);
        const std::uint16_t count = getU16(pdu + 3);
        if (count == 0 || count > 125) return exception(fn, 3);
        std::vector<std::uint16_t> words(count, 0);
        for (std::size_t i = 0; i < count && i < probeWords.size(); ++i) words[i] = probeWords[i];
        return wordsReply(fn, words);
    }
    default: return exception(fn, 1);
    }
}

void ModbusSlave::setRegisterBit(std::uint16_t base, std::size_t n, bool on) {
    auto& reg = registers[static_cast<std::uint16_t>(base + n / 16)];
    const auto bit = static_cast<std::uint16_t>(1u << (n % 16));
    reg = on ? (reg | bit) : (reg & ~bit);
}

bool ModbusSlave::setBitPoint(std::size_t n, bool value, bool valid) {
    if (n >= monitor::BitPoints) return false;
    setRegisterBit(monitor::BitValues, n, value);
    setRegisterBit(monitor::BitValid, n, valid);
    return true;
}

bool ModbusSlave::setWordPoint(std::size_t n, std::uint16_t value, bool valid) {
    if (n >= monitor::WordPoints) return false;
    registers[static_cast<std::uint16_t>(monitor::WordValues + n)] = value;
    setRegisterBit(monitor::WordValid, n, valid);
    return true;
}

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
    putU16(out.data() + 4, static_cast<std::uint16_t>(pdu.size() + 1));
    out[6] = unit;
    out.insert(out.end(), pdu.begin(), pdu.end());
    return out;
}

std::size_t rtuRequestLength(const std::uint8_t* data, std::size_t len) {
    if (len < 2) return 0;
    switch (data[1]) {
    case 3: case 4: case 6: case kProbeFunction: return 8;
    case 16: return len < 7 ? 0 : 9u + data[6];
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

} // namespace kqsim
