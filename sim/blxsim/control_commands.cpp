/*
 * Carries out one line of text as a command on a running simulator and returns the reply. The
 * first word picks the command; log commands go straight to the frame log, while the others run
 * inside a single withController call, so each sees and changes the controller under the lock. A
 * reply either ends with "ok" or starts with "error ", which is how a caller tells the two apart.
 * Commands can set faults, plant values a client must refuse, and read or write module memory.
 */
#include "sim/blxsim/control_commands.h"

#include "platform/file_util.h"
#include "sim/blxsim/blx_profile.h"
#include "sim/common/text_config.h"

#include <cstdio>
#include <fstream>
#include <iterator>

namespace blxsim {
namespace {

using simcommon::parseNumber;

// Returned as it stands, which is why the text ends in "ok" like other successful replies. A new
// command needs a line here as well as a branch in runControlCommand.
const char* const kHelp =
    "modules\n"
    "fault <controller|module> <silent|delay ms|status n|echo|tag|never-ready|short len|exception code|image-crc|count n|clear>\n"
    "faults <controller|module>\n"
    "oversize <module> <group-list|sequence|bacnet|items|description|history|empty-group-list|old-firmware>\n"
    "reg <module> <register> <word>...\n"
    "mem <module> <data|text|groups> <address> <words>\n"
    "set-mem <module> <data|text|groups> <address> <hex bytes>\n"
    "preload <module> <data|text|groups> <address> <file>\n"
    "dump <module> <data|text|groups> <address> <bytes> <file>\n"
    "state\n"
    "reset\n"
    "log\n"
    "log-clear\n"
    "ok";

std::string error(const std::string& what) { return "error " + what; }

// Pads to four digits, so 0x2A becomes "002A"; the state command relies on that fixed width when
// it cuts the text.
std::string word4(std::uint16_t w) {
    char buf[8];
    std::snprintf(buf, sizeof buf, "%04X", w);
    return buf;
}

// Writes a value the client must refuse into the module's memory.
std::string oversize(BlxModule& m, int series, const std::string& what) {
    // Stores a 32-bit value as two words, high word first: 40000 is 0x9C40, so address a gets 0
    // and a + 1 gets 0x9C40.
    auto put32 = [&](Area area, std::uint32_t a, std::uint32_t v) {
        m.setWord(area, a, static_cast<std::uint16_t>(v >> 16));
        m.setWord(area, a + 1, static_cast<std::uint16_t>(v));
    };
    // The numbers lie just past a limit where one is known. For sequence, 247 would give 4 * 247 +
    // 36 = 1024, which still fits, so 248 is the first count that does not; 257 is likewise one
    // over 256 rows.
    if (what == "group-list") put32(Area::Groups, 0, 40000);              // beyond any list a project holds
    else if (what == "empty-group-list") put32(Area::Groups, 0, 4);
    else if (what == "sequence") m.setWord(Area::Data, addr::Sequence1, 248);  // 4 * 248 + 36 > 1024
    else if (what == "bacnet") m.setWord(Area::Data, 0x9810, 257);           // over 256 rows
    else if (what == "items") m.setWord(Area::Data, 0x1000, 257);
    else if (what == "description") {
        m.setWord(Area::Text, 0x1800, 8192);                                  // over the 8192-byte buffer
        m.setWord(Area::Text, 0xA000, 8192);
    } else if (what == "history") {
        // The first two words of the block are head and tail, as historyBlock lays them out. 2054
        // and 2100 lie outside both ring sizes, 2048 and 2042, so the same pair serves each
        // series.
        const std::uint32_t at = series == 2 ? addr::History1Ilkara : addr::History1Orunel;
        m.setWord(Area::Data, at, 2054);  // head outside the ring
        m.setWord(Area::Data, at + 1, 2100);
    } else if (what == "old-firmware") {
        // Series 2 holds the firmware version in two words and the others in one, so address and
        // width have to change together.
        if (series == 2) put32(Area::Data, addr::FirmwareLong, 0x00010000);
        else m.setWord(Area::Data, addr::FirmwareShort, 0x0100);
        // Goes through writeControl, like the reg command, with the single word 0x0100 for
        // register 1; the note it fills is dropped.
        Bytes w{0x01, 0x00};
        std::string note;
        m.writeControl(1, w, &note);
    } else {
        return error("unknown oversize " + what);
    }
    return "ok";
}

} // namespace

// Only the command word is lowercased; module names, fault names and file paths are passed on as
// typed. A blank line gets an error and not an empty reply.
std::string runControlCommand(BlxSim& sim, const std::string& line) {
    const auto w = simcommon::splitWords(line);
    if (w.empty()) return error("empty command");
    const std::string cmd = simcommon::lowerCase(w[0]);
    if (cmd == "help") return kHelp;
    if (cmd == "log") {
        std::string out;
        for (const auto& e : sim.log().entries()) out += simcommon::formatLogEntry(e) + "\n";
        return out + "ok";
    }
    if (cmd == "log-clear") {
        sim.log().clear();
        return "ok";
    }
    std::string reply;
    // The lambda fills reply by reference, and a return inside it leaves only the lambda, so the
    // lock is released before reply goes back to the caller.
    sim.withController([&](BlxController& c) {
        if (cmd == "reset") {
            c.reset();
            reply = "ok";
            return;
        }
        // state prints the module lines too and then adds one for the serial line. The two history
        // digits are ports 1 and 2 in that order, so with one on and the other off they read 10.
        if (cmd == "modules" || cmd == "state") {
            for (auto& m : c.modules()) {
                reply += m->name() + " word=" + word4(m->setup().moduleWord) + " history=" +
                         std::to_string(m->historyOn(1)) + std::to_string(m->historyOn(2)) +
                         " restores=" + std::to_string(m->restoreCount()) +
                         " clear-logs=" + std::to_string(m->clearLogCount()) + " faults=" + c.faultsOf(*m).describe() + "\n";
            }
            if (cmd == "state") {
                reply += "line " + std::to_string(c.baudRate()) + " format " + std::to_string(c.formatCode()) + " speed-setup";
                // Shows the low byte only: code 0x0012 becomes "0012", and from position 2 that is
                // "12".
                for (auto code : c.speedSetupCodes()) reply += " " + word4(code).substr(2);
                reply += "\n";
            }
            reply += "ok";
            return;
        }
        if (w.size() < 2) {
            reply = error("missing arguments; try help");
            return;
        }
        if (cmd == "fault" || cmd == "faults") {
            // Null stands for the controller itself as well as for a name not found, so the next
            // test has to look at the word again to tell them apart.
            BlxModule* m = w[1] == "controller" ? nullptr : c.findModule(w[1]);
            if (w[1] != "controller" && !m) {
                reply = error("no module " + w[1]);
                return;
            }
            BlxFaults& f = m ? c.faultsOf(*m) : c.faults;
            if (cmd == "fault") {
                if (w.size() < 3) {
                    reply = error("fault needs a name");
                    return;
                }
                // The value is optional and passed as an empty string when left out. setFault
                // returns the reason for a refusal, and an empty string when it took the fault.
                const std::string why = setFault(f, w[2], w.size() > 3 ? w[3] : "");
                if (!why.empty()) {
                    reply = error(why);
                    return;
                }
            }
            // Both commands end here, so after a change the reply already lists the faults now in
            // force.
            reply = f.describe() + "\nok";
            return;
        }
        // Everything below works on one module, so the name is settled once here and m is not null
        // from this point on.
        BlxModule* m = c.findModule(w[1]);
        if (!m) {
            reply = error("no module " + w[1]);
            return;
        }
        if (cmd == "oversize" && w.size() == 3) {
            reply = oversize(*m, c.series(), w[2]);
        } else if (cmd == "reg" && w.size() >= 4) {
            // The register is parsed first but judged last, so a bad word is reported ahead of a
            // bad register. The test on reg below also keeps writeControl from being called
            // without a number.
            auto reg = parseNumber(w[2], 199);
            Bytes words;
            for (std::size_t i = 3; i < w.size(); ++i) {
                auto v = parseNumber(w[i], 0xFFFF);
                if (!v) {
                    reply = error("bad word " + w[i]);
                    return;
                }
                // Words become bytes high half first, so 0x0102 is sent as 01 02, the same order
                // putWords uses for profile files.
                words.push_back(static_cast<std::uint8_t>(*v >> 8));
                words.push_back(static_cast<std::uint8_t>(*v));
            }
            std::string note;
            reply = reg && m->writeControl(static_cast<std::uint16_t>(*reg), words, &note) ? "ok" : error("bad register");
        } else if (cmd == "mem" || cmd == "set-mem" || cmd == "preload" || cmd == "dump") {
            Area area;
            // The address limit matches the one for memory keys in a profile. With too few words
            // this stays empty instead of reading past the end of w.
            auto at = w.size() > 3 ? parseNumber(w[3], 0xFFFFFFF) : std::nullopt;
            // The count is tested first because parseArea reads w[2]; area holds no usable value
            // until that call has succeeded.
            if (w.size() < 5 || !parseArea(w[2], &area) || !at) {
                reply = error("usage: " + cmd + " <module> <data|text|groups> <address> ...");
                return;
            }
            const auto a = static_cast<std::uint32_t>(*at);
            if (cmd == "mem") {
                auto n = parseNumber(w[4], 4096);
                if (!n) {
                    reply = error("bad word count");
                    return;
                }
                // Sixteen words to a row. The "ok" that follows brings its own line break, so a
                // count that is a multiple of 16 leaves a blank line before it, and a count of 0
                // gives just a blank line and "ok".
                for (std::uint32_t i = 0; i < *n; ++i) reply += word4(m->word(area, a + i)) + (i % 16 == 15 ? "\n" : " ");
                reply += "\nok";
            } else if (cmd == "set-mem") {
                // The rest of the line is joined without blanks, so "12 34" and "1234" mean the
                // same bytes.
                std::string text;
                for (std::size_t i = 4; i < w.size(); ++i) text += w[i];
                auto bytes = simcommon::parseHexBytes(text);
                if (!bytes) {
                    reply = error("bad hex bytes");
                    return;
                }
                m->write(area, a, *bytes);
                reply = "ok";
            } else if (cmd == "preload") {
                // A relative path counts from the simulator's working directory, unlike preload in
                // a profile, which looks beside the profile.
                std::ifstream in(w[4], std::ios::binary);
                if (!in) {
                    reply = error("cannot read " + w[4]);
                    return;
                }
                const Bytes bytes((std::istreambuf_iterator<char>(in)), {});
                m->write(area, a, bytes);
                reply = std::to_string(bytes.size()) + " bytes\nok";
            } else {
                // The count is in bytes, up to 1048576, whereas mem counts words. The shared check
                // above asks for five words only, so the sixth, the file name, has to be checked
                // here before w[5] is used.
                auto n = parseNumber(w[4], 1 << 20);
                if (!n || w.size() < 6) {
                    reply = error("usage: dump <module> <area> <address> <bytes> <file>");
                    return;
                }
                // The copy is taken under the lock, so the poll thread cannot change the memory
                // halfway through. The file is written under it too, so a slow disk delays others
                // waiting for the controller.
                const Bytes bytes = m->read(area, a, static_cast<std::size_t>(*n));
                if (!platform::WriteFileAtomic(w[5], bytes)) {
                    reply = error("cannot write " + w[5]);
                    return;
                }
                reply = "ok";
            }
        } else {
            // Also reached when oversize or reg has the wrong number of words, because their
            // counts are part of the branch conditions.
            reply = error("unknown command " + w[0] + "; try help");
        }
    });
    return reply;
}

} // namespace blxsim
