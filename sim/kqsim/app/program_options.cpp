/*
 * Turns the command line into a ProgramOptions, starting from the defaults of that struct and
 * overwriting them argument by argument from left to right. A repeated option therefore replaces
 * the earlier value, except --profile, which adds another entry. Anything unknown or malformed
 * throws, and main prints the message with kUsage.
 */
#include "sim/kqsim/app/program_options.h"

#include <stdexcept>

namespace kqsim {

// A const at namespace scope is local to its file by default; the extern declaration in the header
// is what lets main link to it. The defaults quoted here are plain text and must be kept in step
// with the option structs.
const char* const kUsage =
    "usage: kqsim [options] --profile FILE[,pty][,key=value...] ...\n"
    "  --udp ADDR:PORT         configuration protocol over UDP (default 127.0.0.1:20006)\n"
    "  --no-udp                no UDP endpoint\n"
    "  --modbus-tcp ADDR:PORT  Modbus TCP endpoint (off unless given)\n"
    "  --modbus-tcp-each PORT  instead: one endpoint per Modbus device on its own\n"
    "                          loopback address (ip=127.0.0.x), all on PORT\n"
    "  --log FILE              append the frame log to FILE\n"
    "  --control PATH          control commands on a unix socket (stdin always works)\n"
    "  --time-limit SECONDS    stop by itself after this long (default 600)\n";

namespace {

void splitEndpoint(const std::string& text, std::string& address, std::uint16_t& port) {
    const auto colon = text.rfind(':');
    if (colon == std::string::npos) throw std::runtime_error("expected ADDR:PORT, got " + text);
    auto p = parseNumber(text.substr(colon + 1), 65535);
    if (!p || !parseIpv4(text.substr(0, colon))) throw std::runtime_error("expected ADDR:PORT, got " + text);
    address = text.substr(0, colon);
    port = static_cast<std::uint16_t>(*p);
}

} // namespace

ProgramOptions parseProgramOptions(int argc, char** argv) {
    ProgramOptions o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Advances the loop's own i, so the value isn't read as an option next. Call it once per
        // option; a second call would consume another argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " needs a value");
            return argv[++i];
        };
        if (a == "--help" || a == "-h") o.help = true;
        else if (a == "--udp") splitEndpoint(value(), o.sim.udpAddress, o.sim.udpPort);
        else if (a == "--no-udp") o.sim.udp = false;
        else if (a == "--modbus-tcp") {
            o.sim.modbusTcp = true;
            splitEndpoint(value(), o.sim.modbusTcpAddress, o.sim.modbusTcpPort);
        } else if (a == "--modbus-tcp-each") {
            // Shares modbusTcpPort with --modbus-tcp, so the later of the two sets the port.
            o.sim.modbusTcp = o.sim.modbusTcpEach = true;
            auto port = parseNumber(value(), 65535);
            if (!port) throw std::runtime_error("--modbus-tcp-each needs a port");
            o.sim.modbusTcpPort = static_cast<std::uint16_t>(*port);
        } else if (a == "--log") o.sim.logFile = value();
        else if (a == "--control") o.controlSocket = value();
        else if (a == "--time-limit") {
            // At most a week, 604800 seconds, which fits the int it is cast to.
            auto v = parseNumber(value(), 86400 * 7);
            if (!v) throw std::runtime_error("--time-limit needs seconds");
            o.timeLimitSeconds = static_cast<int>(*v);
        } else if (a == "--profile") {
            // The path can't contain a comma, as everything after the first one is taken as
            // settings. "a.ini,pty,id=3" gives the path "a.ini", pty set and one override, "id=3".
            const auto parts = splitWords(value(), ",");
            if (parts.empty()) throw std::runtime_error("--profile needs a file");
            ProfileArgument p;
            p.path = parts[0];
            for (std::size_t k = 1; k < parts.size(); ++k) {
                if (parts[k] == "pty") p.pty = true;
                else p.overrides.push_back(parts[k]);
            }
            o.profiles.push_back(std::move(p));
        } else {
            throw std::runtime_error("unknown argument " + a);
        }
    }
    return o;
}

} // namespace kqsim
