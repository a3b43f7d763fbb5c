/*
 * Answers one Modbus request PDU from in-memory maps and returns the reply PDU. The vendor hook
 * sees the request first, then beforeRequest may refresh the registers, then reads touching a
 * missing address are rejected, and only then does the function code pick a case. Reads build
 * their answer before counting and toggling values move on, so a reply shows the values as they
 * stood. The monitor point setters write into the same register map that the read functions serve.
 */
#include "sim/kqsim/modbus_slave.h"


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
    // A reply from the hook, even an empty one, ends the request here, so beforeRequest does not
    // run for it.
    if (vendor)
        if (auto reply = vendor(pdu, len)) return *reply;
    if (beforeRequest) beforeRequest();
    const std::uint8_t fn = pdu[0];
    if ((fn == 2 || fn == 3 || fn == 4) && len == 5 && !missing.empty()) {
        const std::uint32_t start = getU16(pdu + 1), count = getU16(pdu + 3);
        // The first missing address at or after start decides: a read of 5 from 10 covers 10 to
        // 14, so a missing 14 is a hit and 15 is not. A count of 0 never hits and gets its
        // exception 3 below.
        const auto hit = missing.lower_bound(static_cast<std::uint16_t>(start));
        if (hit != missing.end() && *hit < start + count) return exception(fn, 2);
    }
    switch (fn) {
    case 2: {
        if (len != 5) return exception(fn, 3);
        const std::uint16_t start = getU16(pdu + 1), count = getU16(pdu + 3);
        if (count == 0 || count > 2000 || start + count > 0x10000) return exception(fn, 3);
        // Rounds up to whole bytes: 10 inputs need 2, and the limit of 2000 needs 250, which still
        // fits the count byte.
        Bytes out{fn, static_cast<std::uint8_t>((count + 7) / 8)};
        out.resize(2 + out[1], 0);
        for (std::uint32_t i = 0; i < count; ++i) {
            auto it = inputs.find(static_cast<std::uint16_t>(start + i));
            // Inputs fill each byte from the lowest bit: the tenth one (i = 9) lands in out[3],
            // bit 1.
            if (it != inputs.end() && it->second) out[2 + i / 8] |= static_cast<std::uint8_t>(1u << (i % 8));
        }
        // Flipping waits until the reply is built. An absent toggling input is created as false
        // and flipped, so it reads 1 next time.
        for (std::uint32_t i = 0; i < count; ++i) {
            const auto address = static_cast<std::uint16_t>(start + i);
            if (toggling.count(address)) inputs[address] = !inputs[address];
        }
        return out;
    }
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
        // The step is added modulo 65536, after words has taken the old values.
        for (std::uint32_t a = start; a < std::uint32_t(start) + count; ++a) {
            const auto step = counting.find(static_cast<std::uint16_t>(a));
            if (step != counting.end()) registers[step->first] = static_cast<std::uint16_t>(registers[step->first] + step->second);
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
        // For two registers the byte count must be 4 and the PDU 10 bytes long. Nothing is stored
        // unless the whole request fits.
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
        // Words beyond the end of probeWords stay 0: with 3 probe words and a count of 5, the last
        // two are 0.
        std::vector<std::uint16_t> words(count, 0);
        for (std::size_t i = 0; i < count && i < probeWords.size(); ++i) words[i] = probeWords[i];
        return wordsReply(fn, words);
    }
    case 35:
    case 36:
        if (!controlRegisters) return exception(fn, 1);
        return controlRegisters(pdu, len);
    default: return exception(fn, 1);
    }
}

void ModbusSlave::setRegisterBit(std::uint16_t base, std::size_t n, bool on) {
    // Sixteen bits share a register: n = 20 is bit 4 of base + 1.
    auto& reg = registers[static_cast<std::uint16_t>(base + n / 16)];
    const auto bit = static_cast<std::uint16_t>(1u << (n % 16));
    reg = on ? (reg | bit) : (reg & ~bit);
}

bool ModbusSlave::setBitPoint(std::size_t n, bool value, bool valid) {
    if (n >= monitor::BitPoints) return false;
    // The 112 points fill 7 registers, 0x20FB to 0x2101 for values and 0x2108 to 0x210E for
    // validity.
    setRegisterBit(monitor::BitValues, n, value);
    setRegisterBit(monitor::BitValid, n, valid);
    return true;
}

bool ModbusSlave::setWordPoint(std::size_t n, std::uint16_t value, bool valid) {
    if (n >= monitor::WordPoints) return false;
    // The last of the 100 values sits at 0x235E, directly below the validity bits.
    registers[static_cast<std::uint16_t>(monitor::WordValues + n)] = value;
    setRegisterBit(monitor::WordValid, n, valid);
    return true;
}

} // namespace kqsim
