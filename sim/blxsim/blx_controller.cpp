/*
 * Answers the requests a simulated controller receives: Modbus PDUs, manager frames addressed by
 * rack and slot, and search requests. Each handler checks the form of the request, finds the
 * module where one is addressed, lets it read or write, and returns an Answer with the reply
 * bytes, a note for the log and the delays. The Modbus and manager paths first take the faults set
 * for the module or the controller, then bend the finished reply by them. An Answer without bytes
 * means that nothing is sent. The line settings change through the speed setup and decide whether
 * a report slave id on a serial line is answered.
 */
#include "sim/blxsim/blx_controller.h"

#include "sim/common/modbus_framing.h"
#include "sim/common/text_config.h"

#include <algorithm>
#include <cstdio>

namespace blxsim {
namespace {

using simcommon::getU16;
using simcommon::getU32;
using simcommon::putU16;

constexpr std::uint16_t kWriteTag = 0x4253, kReadTag = 0x4254;
// Station 1 byte, tag 2, length 2, rack 1, slot 1, command 2, address 4, word count 2.
constexpr std::size_t kManagerHead = 15;
// 745 words are 1490 bytes, with the reply's 9 byte head 1499; one word more would make 1501.
constexpr std::size_t kMostWords = 745;  // a reply fills at most 1500 bytes
constexpr std::uint8_t kStatusDone = 1, kStatusNoModule = 2, kStatusRefused = 3;

std::string hex(std::uint32_t v, int width = 4) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "0x%0*X", width, v);
    return buf;
}

// The high bit marks the exception: function 3 comes back as 0x83.
Bytes exceptionPdu(std::uint8_t function, std::uint8_t code) {
    return {static_cast<std::uint8_t>(function | 0x80), code};
}

// The count is a single byte, so data may hold at most 255 bytes. The limit of 125 words on reads
// keeps to that with 250.
Bytes byteCountPdu(std::uint8_t function, const Bytes& data) {
    Bytes out{function, static_cast<std::uint8_t>(data.size())};
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

// Format codes 0-11: 7E1 7E2 7O1 7O2 7N1 7N2 8E1 8E2 8O1 8O2 8N1 8N2.
int stopBitsOf(int format) { return format % 2 == 0 ? 1 : 2; }
// 2 is even, 1 odd, 0 none. Format 3 (7O2) gives 1 here and two stop bits above; a code out of
// range counts as no parity.
int parityOf(int format) {
    static const int parity[] = {2, 2, 1, 1, 0, 0, 2, 2, 1, 1, 0, 0};
    return format >= 0 && format < 12 ? parity[format] : 0;
}

// A length of 0 means no cut, and a reply that is already short enough stays as it is. Runs after
// an exception has replaced the reply, so that the exception is cut too.
void applyShort(const BlxFaults& f, Answer& a) {
    if (f.shortLength && a.bytes && a.bytes->size() > f.shortLength) {
        a.bytes->resize(f.shortLength);
        a.note += "; cut to " + std::to_string(f.shortLength) + " bytes";
    }
}

} // namespace

BlxController::BlxController(ControllerSetup setup) : m_setup(std::move(setup)) { reset(); }

// Builds the running state anew from the setup. The old modules are destroyed, so pointers got
// from module() before are no longer valid.
void BlxController::reset() {
    m_modules.clear();
    for (const auto& m : m_setup.modules) m_modules.push_back(std::make_unique<BlxModule>(m_setup.series, m));
    // One entry for each module, at the same index; faultsOf relies on that.
    m_moduleFaults.assign(m_modules.size(), BlxFaults{});
    faults = BlxFaults{};
    m_speedCodes.clear();
    m_baud = m_setup.baudRate;
    m_format = m_setup.formatCode;
}

BlxModule* BlxController::module(int rack, int slot) {
    for (auto& m : m_modules)
        if (m->setup().rack == rack && m->setup().slot == slot) return m.get();
    return nullptr;
}

// "3" is slot 3 of rack 0, "1/4" slot 4 of rack 1. Text that is no such position gives nullptr,
// like a place without a module.
BlxModule* BlxController::findModule(const std::string& position) {
    const auto parts = simcommon::splitWords(position, "/");
    if (parts.size() == 1) {
        auto e = simcommon::parseNumber(parts[0], 255);
        return e ? module(0, static_cast<int>(*e)) : nullptr;
    }
    if (parts.size() != 2) return nullptr;
    auto r = simcommon::parseNumber(parts[0], 255), s = simcommon::parseNumber(parts[1], 255);
    return r && s ? module(static_cast<int>(*r), static_cast<int>(*s)) : nullptr;
}

BlxFaults& BlxController::faultsOf(BlxModule& module) {
    for (std::size_t i = 0; i < m_modules.size(); ++i)
        if (m_modules[i].get() == &module) return m_moduleFaults[i];
    // A module that is not in the list gets the controller's own faults.
    return faults;
}

// Faults set for the module go before those of the controller; only the set that is used is
// consumed. Call it once for each request, or a fault counted in requests would run out early.
BlxFaults BlxController::take(BlxModule* module) {
    BlxFaults& source = module && faultsOf(*module).any() ? faultsOf(*module) : faults;
    // Copied before consumeFault, which gets the source to change.
    BlxFaults taken = source;
    if (source.any()) consumeFault(source);
    if (module) {
        // Written on each request to the module, also when false, so that a fault that has run out
        // does not stay on in it.
        module->neverReady = taken.neverReady;
        module->wrongEcho = taken.wrongEcho;
        module->corruptImageCrc = taken.badImageCrc;
    }
    return taken;
}

Answer BlxController::handleModbus(std::uint8_t unit, const Bytes& pdu, const simcommon::PtyLine* line) {
    Answer a;
    if (pdu.empty()) return a;
    // Unit 0 is accepted besides the station's own number.
    if (unit != m_setup.station && unit != 0) {
        a.note = "station " + std::to_string(unit) + " is not this controller's";
        return a;
    }
    const std::uint8_t fn = pdu[0];
    // Branches off before the take below: controlRegisters takes the faults itself, once it knows
    // the module.
    if (fn == 35 || fn == 36) return controlRegisters(fn, pdu);
    const BlxFaults f = take(nullptr);
    if (fn == 17) {
        a = reportSlaveId(line);
    } else if (fn == 100) {
        a = speedSetup(pdu);
    } else if (fn == simcommon::kProbeFunction) {
        // A PDU of the wrong size counts as 0 words and so gets exception 3.
        const std::uint16_t count = pdu.size() == 5 ? getU16(pdu.data() + 3) : 0;
        if (m_setup.probeSilent) {
            a.note = "probe 0x67: no answer (profile)";
        } else if (count == 0 || count > 125) {
            a.bytes = exceptionPdu(fn, 3);
        } else {
            Bytes data(2u * count, 0);
            putU16(data.data(), m_setup.probeA);
            // A request for one word has room for the first value only.
            if (count > 1) putU16(data.data() + 2, m_setup.probeB);
            a.bytes = byteCountPdu(fn, data);
            a.note = "probe 0x67: A " + hex(m_setup.probeA) + " B " + hex(m_setup.probeB);
        }
    } else if (fn == 3) {
        const std::uint16_t start = pdu.size() == 5 ? getU16(pdu.data() + 1) : 0;
        const std::uint16_t count = pdu.size() == 5 ? getU16(pdu.data() + 3) : 0;
        if (count == 0 || count > 125) {
            a.bytes = exceptionPdu(fn, 3);
        } else {
            // The extension words sit where the controller model keeps them.
            const bool newModel = m_setup.probeA == 1 && (m_setup.probeB == 0x22 || m_setup.probeB == 0x23);
            const std::uint32_t base = newModel ? 0xC608 : 0x156A;
            Bytes data;
            // r is wider than a register number: from 0xFFFF with 2 words it has to reach 0x10001,
            // where a 16 bit counter would wrap and never end the loop.
            for (std::uint32_t r = start; r < std::uint32_t(start) + count; ++r) {
                std::uint16_t w = 0;
                // Eight words for slots 1 to 8 of rack 0: base + 2 is slot 3. Other registers and
                // empty slots read as 0.
                if (r >= base && r < base + 8)
                    if (BlxModule* m = module(0, static_cast<int>(r - base + 1))) w = m->setup().moduleWord;
                data.push_back(static_cast<std::uint8_t>(w >> 8));
                data.push_back(static_cast<std::uint8_t>(w));
            }
            a.bytes = byteCountPdu(fn, data);
            a.note = "read " + hex(start) + " words " + std::to_string(count) + " (extension words at " + hex(base) + ")";
        }
    } else {
        a.bytes = exceptionPdu(fn, 1);
        a.note = "function " + std::to_string(fn) + " not served";
    }
    // Silence comes first, and the steps after it touch only a reply that is still there, so none
    // of them brings it back.
    if (f.silent && a.bytes) {
        a.bytes.reset();
        a.note += "; reply withheld (silent)";
    }
    if (f.exception && a.bytes) a.bytes = exceptionPdu(fn, *f.exception);
    applyShort(f, a);
    a.delayMs = f.delayMs;
    a.stallMs = f.stallMs;
    return a;
}

// The position is at byte 2 of the PDU, the register at 4, the word count at 6, and the data of a
// write from 8 on.
Answer BlxController::controlRegisters(std::uint8_t fn, const Bytes& pdu) {
    Answer a;
    const std::uint16_t count = pdu.size() >= 8 ? getU16(pdu.data() + 6) : 0;
    // A write of 3 words must be 8 + 6 = 14 bytes long, a read always 8.
    const std::size_t want = 8u + (fn == 36 ? 2u * count : 0u);
    if (pdu.size() != want || count == 0 || count > 120) {
        a.note = "malformed control-register request, dropped";
        // Left before the faults are taken, so a malformed request uses none up.
        return a;
    }
    const int position = getU16(pdu.data() + 2);
    const std::uint16_t reg = getU16(pdu.data() + 4);
    a.note = (fn == 36 ? "write" : "read") + std::string(" position ") + std::to_string(position) + " register " +
             std::to_string(reg) + " words " + std::to_string(count);
    // Positions 100 to 107 are slots 1 to 8 of rack 0: 103 is slot 4.
    BlxModule* m = position >= 100 && position <= 107 ? module(0, position - 99) : nullptr;
    const BlxFaults f = take(m);
    std::uint8_t status = kStatusDone;
    Bytes payload;
    if (!m) {
        status = kStatusNoModule;
        a.note += "; no module there";
    } else if (fn == 35) {
        payload = m->readControl(reg, count);
    } else {
        std::string effect;
        if (!m->writeControl(reg, Bytes(pdu.begin() + 8, pdu.end()), &effect)) status = kStatusRefused;
        if (!effect.empty()) a.note += "; " + effect;
    }
    // Replaces the status only after the module has done its work, so a write reported as failed
    // may have taken effect.
    if (f.status) status = *f.status;
    // The status is the first data byte and is included in the byte count.
    Bytes data{status};
    data.insert(data.end(), payload.begin(), payload.end());
    a.bytes = byteCountPdu(fn, data);
    if (f.silent) {
        a.bytes.reset();
        a.note += "; reply withheld (silent)";
    }
    if (f.exception && a.bytes) a.bytes = exceptionPdu(fn, *f.exception);
    applyShort(f, a);
    if (f.any()) a.note += "; faults: " + f.describe();
    a.delayMs = f.delayMs;
    a.stallMs = f.stallMs;
    return a;
}

Answer BlxController::reportSlaveId(const simcommon::PtyLine* line) {
    Answer a;
    if (line) {
        // Only odd parity is compared, so a line with even parity and one with none count as the
        // same. Without a line there is nothing to compare and the answer is given.
        const bool match = line->baudRate == m_baud && line->stopBits == stopBitsOf(m_format) &&
                           line->oddParity == (parityOf(m_format) == 1);
        a.note = "report slave id on " + std::to_string(line->baudRate) + " baud, " + std::to_string(line->stopBits) +
                 " stop bit(s)" + (line->oddParity ? ", odd" : "");
        if (!match) {
            a.note += ": not the device's line, no answer";
            return a;
        }
    }
    a.bytes = byteCountPdu(17, {m_setup.station, 0xFF, 'B', 'L', 'X'});
    return a;
}

Answer BlxController::speedSetup(const Bytes& pdu) {
    Answer a;
    if (pdu.size() != 5) {
        a.bytes = exceptionPdu(100, 3);
        return a;
    }
    const std::uint8_t code = pdu[4];
    m_speedCodes.push_back(code);
    // Sends the request's four bytes back after the function and the count.
    a.bytes = byteCountPdu(100, Bytes(pdu.begin() + 1, pdu.end()));
    a.note = "speed setup code " + hex(code, 2);
    static const int rates[] = {0, 0, 0, 0, 0, 9600, 19200, 38400, 57600, 115200};
    // The low half of the code is the rate, the high half the format plus 1: 0xB8 is 57600 baud
    // and format 10 (8N1). A high half of 0 gives -1 and switches nothing.
    const int b = code & 0x0F, f = (code >> 4) - 1;
    if (m_setup.speedSetupSwitches && b >= 5 && b <= 9 && f >= 0 && f <= 10) {
        m_baud = rates[b];
        m_format = f;
        a.note += ": line now " + std::to_string(m_baud) + " baud, format " + std::to_string(m_format);
    }
    return a;
}

Answer BlxController::handleManagerFrame(const Bytes& frame) {
    Answer a;
    a.managerFrame = true;
    // The length field counts what follows it, so a read of 15 bytes says 10. The size is tested
    // first, which keeps the field within the frame and the subtraction above zero.
    if (frame.size() < kManagerHead || getU16(frame.data() + 3) != frame.size() - 5) {
        a.note = "malformed manager frame, dropped";
        return a;
    }
    const std::uint16_t tag = getU16(frame.data() + 1);
    const int rack = frame[5], slot = frame[6];
    const std::uint16_t command = getU16(frame.data() + 7);
    const std::uint32_t address = getU32(frame.data() + 9);
    const std::size_t words = getU16(frame.data() + 13);
    const bool write = tag == kWriteTag;
    // A write brings two bytes for each word; a read ends with the head.
    if ((tag != kWriteTag && tag != kReadTag) || words > kMostWords ||
        frame.size() != kManagerHead + (write ? 2 * words : 0)) {
        a.note = "malformed manager frame, dropped";
        return a;
    }
    if (frame[0] != m_setup.station && frame[0] != 0) {
        a.note = "station " + std::to_string(frame[0]) + " is not this controller's";
        return a;
    }
    a.note = std::string(write ? "write" : "read") + " rack " + std::to_string(rack) + " slot " + std::to_string(slot) +
             " command " + std::to_string(command) + " address " + hex(address, 5) + " words " + std::to_string(words);
    // Head of the reply: station, tag, length 4, rack, slot and an error word of 0. The length
    // covers the last four bytes and grows with the data of a read.
    Bytes reply{m_setup.station, frame[1], frame[2], 0, 4, frame[5], frame[6], 0, 0};
    BlxModule* m = module(rack, slot);
    const BlxFaults f = take(m);
    if (!m) {
        // Without a configured error an empty slot is met with silence, though the faults have
        // been taken by then.
        if (!m_setup.emptySlotError) {
            a.note += "; no module there, no reply";
            return a;
        }
        putU16(reply.data() + 7, *m_setup.emptySlotError);
        a.note += "; no module there, error " + hex(*m_setup.emptySlotError);
    } else if (write) {
        const Bytes data(frame.begin() + kManagerHead, frame.end());
        std::string effect;
        // The word count is tested before the data is read, since a write of 0 words has none. A
        // command 1 that differs in any of these points ends in the last branch.
        if (command == 1 && address == 0 && m_setup.series == 1 && words == 1 && getU16(data.data()) == 1) {
            effect = m->restoreDefaults("command 1");
        } else if (command == 2) {
            effect = m->write(Area::Groups, address, data);
        } else if (command == 4) {
            Area area;
            std::uint32_t at;
            BlxModule::splitRegisterAddress(address, &area, &at);
            effect = m->write(area, at, data);
        } else {
            effect = "command not served, nothing written";
        }
        // What a write did shows only in the note; the reply is the bare head with error 0 in each
        // case.
        if (!effect.empty()) a.note += "; " + effect;
    } else {
        Bytes data;
        if (command == 2) {
            data = m->readForClient(Area::Groups, address, 2 * words);
        } else {
            Area area;
            std::uint32_t at;
            // Every read command but 2 is taken as a read by register address.
            BlxModule::splitRegisterAddress(address, &area, &at);
            data = m->readForClient(area, at, 2 * words);
        }
        putU16(reply.data() + 3, static_cast<std::uint16_t>(4 + data.size()));
        reply.insert(reply.end(), data.begin(), data.end());
    }
    // A read's tag 0x4254 goes out as 0x4264, so that the client sees a reply that does not belong
    // to its request.
    if (f.wrongTag) putU16(reply.data() + 1, static_cast<std::uint16_t>(tag + 0x10));
    a.bytes = reply;
    if (f.silent) {
        a.bytes.reset();
        a.note += "; reply withheld (silent)";
    }
    applyShort(f, a);
    if (f.any()) a.note += "; faults: " + f.describe();
    a.delayMs = f.delayMs;
    a.stallMs = f.stallMs;
    return a;
}

} // namespace blxsim

namespace blxsim {

// The module configuration protocol's search, as far as a finder of modules
// needs it: who the controller is and where it listens.
namespace {
constexpr std::size_t kSearchHeader = 36, kSearchBlock0 = 64;
// The first two are offsets in the whole packet, the kBlock0 ones in the block that follows the
// header.
constexpr std::size_t kSearchCommand = 8, kSearchMac = 10, kBlock0Name = 4, kBlock0Ip = 36, kBlock0Mask = 40;
}  // namespace

// A type set in the setup wins. Otherwise the probe's second value serves, so that search and
// probe name the same model, but only where the probe would answer and its first value is 1.
std::uint16_t BlxController::searchType() const {
    if (m_setup.searchType != 0) return m_setup.searchType;
    return m_setup.probeA == 1 && !m_setup.probeSilent ? m_setup.probeB : std::uint16_t{0x0405};
}

// Changes no state and takes no faults; the delay comes from the setup.
Answer BlxController::handleSearch(const Bytes& request, std::uint32_t ip) const {
    Answer a;
    if (request.size() < kSearchHeader || getU16(request.data() + kSearchCommand) != 0) {
        a.note = "not a search request, dropped";
        return a;
    }
    // 100 bytes of zeros; fields not filled in below stay 0.
    Bytes reply(kSearchHeader + kSearchBlock0, 0);
    putU16(reply.data(), searchType());
    putU16(reply.data() + 2, 1);
    std::copy(request.begin() + 4, request.begin() + 8, reply.begin() + 4);  // transaction id
    putU16(reply.data() + kSearchCommand, 1);
    const std::array<std::uint8_t, 6> mac = m_setup.mac.value_or(std::array<std::uint8_t, 6>{
        0x00, 0x18, 0x23, 0xB1, static_cast<std::uint8_t>(ip >> 8), static_cast<std::uint8_t>(ip)});
    std::copy(mac.begin(), mac.end(), reply.begin() + kSearchMac);
    std::copy(request.begin() + 16, request.begin() + 18, reply.begin() + 16);  // block id
    std::uint8_t* block0 = reply.data() + kSearchHeader;
    // At most 31 bytes from offset 4 reach to 34, so a zero is left at 35 before the IP address at
    // 36.
    std::copy_n(m_setup.name.begin(), std::min<std::size_t>(m_setup.name.size(), 31), block0 + kBlock0Name);
    simcommon::putU32(block0 + kBlock0Ip, ip);
    simcommon::putU32(block0 + kBlock0Mask, 0xFF000000u);
    a.bytes = std::move(reply);
    a.delayMs = m_setup.searchDelayMs;
    a.note = "search answered as type " + hex(searchType());
    return a;
}

} // namespace blxsim
