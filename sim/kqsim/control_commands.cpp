/*
 * Runs one text command against the simulator and builds its reply. Commands for the whole
 * simulator, such as log or a reset without a device, are answered first; the rest need a device
 * as second word and run inside withDevice. There each branch checks its arguments, acts on the
 * device's faults, configuration or Modbus side, and leaves its reply in result.
 */
#include "sim/kqsim/control_commands.h"

#include <cstring>

namespace kqsim {
namespace {

// The last line is "ok" so that the help reply ends like other successful replies; new entries
// belong above it.
const char* const kHelp =
    "devices\n"
    "fault <dev> <silent|delay ms|txid|short len|checksum|foreign-mac|duplicate|status word|noise hex|count n|clear>\n"
    "faults <dev>\n"
    "block <dev> <id>\n"
    "set-block <dev> <id> <offset> <hex bytes>\n"
    "reg <dev> <address> <word>...\n"
    "counting <dev> <address> <step>\n"
    "toggling <dev> <address> <0|1>\n"
    "rs485-silent <dev> <station> <0|1>\n"
    "bit-point <dev> <n> <value 0|1> <valid 0|1>\n"
    "word-point <dev> <n> <value> <valid 0|1>\n"
    "password <dev> <text|->\n"
    "lock <dev>\n"
    "reset [<dev>]\n"
    "log\n"
    "log-clear\n"
    "ok";

std::string error(const std::string& what) { return "error " + what; }

// Puts an argument that was split into words back together with one space between them, so that
// fault arguments and hex bytes may contain spaces. Gives an empty string when no word is left
// from that position on.
std::string joinRest(const std::vector<std::string>& w, std::size_t from) {
    std::string out;
    for (std::size_t i = from; i < w.size(); ++i) out += (i > from ? " " : "") + w[i];
    return out;
}

} // namespace

std::string runControlCommand(KqSim& sim, const std::string& line) {
    const auto w = splitWords(line);
    if (w.empty()) return error("empty command");
    // Only the command word is lowered; the arguments keep their case, which matters for a
    // password.
    const std::string cmd = lowerCase(w[0]);
    if (cmd == "help") return kHelp;
    if (cmd == "log") {
        std::string out;
        for (const auto& e : sim.log().entries()) out += formatLogEntry(e) + "\n";
        return out + "ok";
    }
    if (cmd == "log-clear") {
        sim.log().clear();
        return "ok";
    }
    if (cmd == "devices") {
        std::string out;
        for (std::size_t i = 0; i < sim.deviceCount(); ++i) {
            sim.withDevice(i, [&](SimulatedDevice& d) {
                const auto& p = d.config->profile();
                char buf[160];
                std::snprintf(buf, sizeof buf, "%zu %s type=0x%04X firmware=0x%04X locked=%d pty=%s faults=%s\n", i,
                              d.config->macText().c_str(), p.typeCode, p.firmware, d.config->locked() ? 1 : 0,
                              d.ptyPath.empty() ? "-" : d.ptyPath.c_str(), d.faults.describe().c_str());
                out += buf;
            });
        }
        return out + "ok";
    }
    // With a device named, reset goes on to the branch in the lambda below, which resets just that
    // device.
    if (cmd == "reset" && w.size() == 1) {
        sim.restart();
        return "ok";
    }
    if (w.size() < 2) return error(cmd + " needs a device");
    const auto dev = sim.findDevice(w[1]);
    if (!dev) return error("no device " + w[1]);
    // Declared outside the lambda because a return in there leaves only the lambda. A branch that
    // sets nothing reports "ok".
    std::string result = "ok";
    // Gives no value for a missing argument as well as for one that parseNumber rejects, so the
    // branches need a single check for both.
    auto number = [&](std::size_t i, std::uint64_t max) -> std::optional<std::uint64_t> {
        return i < w.size() ? parseNumber(w[i], max) : std::nullopt;
    };
    sim.withDevice(*dev, [&](SimulatedDevice& d) {
        if (cmd == "fault") {
            if (w.size() < 3) { result = error("fault needs a name"); return; }
            // setFault reports a problem as text; an empty string means the fault was accepted.
            const std::string problem = setFault(d.faults, w[2], joinRest(w, 3));
            if (!problem.empty()) result = error(problem);
        } else if (cmd == "faults") {
            result = d.faults.describe() + "\nok";
        } else if (cmd == "block") {
            auto id = number(2, 0xFFFF);
            const Bytes* b = id ? d.config->block(static_cast<std::uint16_t>(*id)) : nullptr;
            result = b ? toHex(b->data(), b->size()) + "\nok" : error("no such block");
        } else if (cmd == "set-block") {
            auto id = number(2, 0xFFFF);
            auto off = number(3, 0xFFFF);
            auto bytes = parseHexBytes(joinRest(w, 4));
            // The order of these tests matters: id, off and bytes are dereferenced only after they
            // are known to hold values, and setBlockBytes then decides whether the bytes can be
            // stored.
            if (!id || !off || !bytes || bytes->empty() ||
                !d.config->setBlockBytes(static_cast<std::uint16_t>(*id), *off, *bytes))
                result = error("set-block <dev> <id> <offset> <hex bytes inside the block>");
        } else if (cmd == "reg") {
            auto addr = number(2, 0xFFFF);
            if (!addr || w.size() < 4) { result = error("reg <dev> <address> <word>..."); return; }
            // w.size() - 4 is the number of words less one, so the sum is the last address
            // written. Two words at 0xFFFE end at 0xFFFF and pass; three would need 0x10000 and
            // are refused instead of wrapping round to register 0.
            if (*addr + (w.size() - 4) > 0xFFFF) { result = error("the words run past register 0xFFFF"); return; }
            // All words are checked before the first is stored, so a bad one leaves the registers
            // as they were.
            for (std::size_t i = 3; i < w.size(); ++i) {
                auto v = number(i, 0xFFFF);
                if (!v) { result = error("\"" + w[i] + "\" is not a word"); return; }
            }
            for (std::size_t i = 3; i < w.size(); ++i)
                d.modbus.registers[static_cast<std::uint16_t>(*addr + i - 3)] = static_cast<std::uint16_t>(*number(i, 0xFFFF));
        } else if (cmd == "input") {
            auto addr = number(2, 0xFFFF);
            if (!addr || w.size() < 4) { result = error("input <dev> <address> <0|1>..."); return; }
            if (*addr + (w.size() - 4) > 0xFFFF) { result = error("the inputs run past address 0xFFFF"); return; }
            // Checks everything before storing anything, as reg does; the second loop can then
            // dereference each number without a test.
            for (std::size_t i = 3; i < w.size(); ++i)
                if (!number(i, 1)) { result = error("\"" + w[i] + "\" is not 0 or 1"); return; }
            for (std::size_t i = 3; i < w.size(); ++i)
                d.modbus.inputs[static_cast<std::uint16_t>(*addr + i - 3)] = *number(i, 1) != 0;
        } else if (cmd == "counting") {
            auto addr = number(2, 0xFFFF), step = number(3, 0xFFFF);
            if (!addr || !step) { result = error("counting <dev> <address> <step, 0 stops>"); return; }
            // Step 0 removes the entry instead of storing a step of zero, so the register is no
            // longer listed as counting.
            if (*step == 0) d.modbus.counting.erase(static_cast<std::uint16_t>(*addr));
            else d.modbus.counting[static_cast<std::uint16_t>(*addr)] = static_cast<std::uint16_t>(*step);
        } else if (cmd == "toggling") {
            auto addr = number(2, 0xFFFF), on = number(3, 1);
            if (!addr || !on) { result = error("toggling <dev> <address> <0|1>"); return; }
            if (*on) d.modbus.toggling.insert(static_cast<std::uint16_t>(*addr));
            else d.modbus.toggling.erase(static_cast<std::uint16_t>(*addr));
        } else if (cmd == "rs485-silent") {
            auto station = number(2, 247), on = number(3, 1);
            if (!station || !on) { result = error("rs485-silent <dev> <station> <0|1>"); return; }
            if (*on) d.modbus.silentStations.insert(static_cast<std::uint8_t>(*station));
            else d.modbus.silentStations.erase(static_cast<std::uint8_t>(*station));
        } else if (cmd == "bit-point" || cmd == "word-point") {
            auto n = number(2, 1000), v = number(3, 0xFFFF), valid = number(4, 1);
            // Both commands read the value as a 16-bit word, and bit-point then narrows it to 0 or
            // 1. The point is set inside this expression: && lets the call happen only when all
            // three numbers are present, and its result tells whether the point was accepted.
            const bool ok = n && v && valid &&
                            (cmd == "bit-point" ? (*v <= 1 && d.modbus.setBitPoint(*n, *v != 0, *valid != 0))
                                                : d.modbus.setWordPoint(*n, static_cast<std::uint16_t>(*v), *valid != 0));
            if (!ok) result = error(cmd + " <dev> <n> <value> <valid>, point inside the list");
        } else if (cmd == "password") {
            const std::string text = w.size() > 2 && w[2] != "-" ? w[2] : "";
            if (text.size() > 4) { result = error("a password has at most four characters"); return; }
            // Unused bytes stay zero: "ab" becomes 61 62 00 00, and "-" or no text gives four zero
            // bytes, the value that stands for no password in a profile.
            std::array<std::uint8_t, 4> pw{};
            std::memcpy(pw.data(), text.data(), text.size());
            d.config->setPassword(pw);
        } else if (cmd == "lock") {
            d.config->lock();
        } else if (cmd == "reset") {
            d.config->factoryReset();
        } else {
            result = error("unknown command \"" + cmd + "\" (try help)");
        }
    });
    return result;
}

} // namespace kqsim
