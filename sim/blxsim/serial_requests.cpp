/*
 * Cuts the byte stream of a serial line into pieces, each either a request with its check removed
 * or bytes dropped with a note. takeSerialRequests hands the buffer to the ASCII or the RTU
 * cutter, and both erase what they report from its front. An unfinished request stays there, so
 * the caller must pass the same buffer again once more bytes are appended.
 */
#include "sim/blxsim/serial_requests.h"

#include "sim/common/modbus_framing.h"

#include <algorithm>

namespace blxsim {
namespace {

constexpr std::size_t kManagerFrameMax = 1500;

bool knownFunction(std::uint8_t fn) {
    return fn == 3 || fn == 4 || fn == 6 || fn == 16 || fn == 17 || fn == 35 || fn == 36 || fn == 100 ||
           fn == simcommon::kProbeFunction;
}

void takeAscii(Bytes& in, std::vector<SerialPiece>& out) {
    while (!in.empty()) {
        // With no colon at all, start is the end of the buffer, so everything is reported as noise
        // and the loop ends.
        auto start = std::find(in.begin(), in.end(), ':');
        if (start != in.begin()) {
            out.push_back({Bytes(in.begin(), start), std::nullopt, "noise before frame skipped"});
            in.erase(in.begin(), start);
            continue;
        }
        static const char crlf[] = "\r\n";
        auto end = std::search(in.begin(), in.end(), crlf, crlf + 2);
        if (end == in.end()) {
            // The end of the frame has not arrived. Waiting is bounded at 2 * 1500 + 8 = 3008
            // characters, since each byte takes two hex digits.
            if (in.size() > 2 * kManagerFrameMax + 8) {
                out.push_back({in, std::nullopt, "ASCII frame too long, dropped"});
                in.clear();
            }
            return;
        }
        const Bytes wire(in.begin(), end + 2);
        in.erase(in.begin(), end + 2);
        const auto adu = simcommon::decodeAscii(std::string(wire.begin(), wire.end() - 2));
        if (!adu || adu->pdu.empty()) {
            out.push_back({wire, std::nullopt, "malformed ASCII frame, dropped"});
            continue;
        }
        Bytes whole{adu->unit};
        whole.insert(whole.end(), adu->pdu.begin(), adu->pdu.end());
        out.push_back({wire, whole, ""});
    }
}

void takeRtu(Bytes& in, std::vector<SerialPiece>& out) {
    while (in.size() >= 2) {
        std::size_t want;
        if (in[1] == kManagerTagHigh) {
            if (in.size() < 5) return;
            // Five header bytes, the count from bytes 3 and 4, and two CRC bytes: a count of 10
            // makes 17.
            want = 5u + simcommon::getU16(in.data() + 3) + 2u;
            if (want > kManagerFrameMax + 2) {
                out.push_back({in, std::nullopt, "manager frame too long, input dropped"});
                in.clear();
                return;
            }
        } else if (knownFunction(in[1])) {
            want = simcommon::rtuRequestLength(in.data(), in.size());
            // A length of 0 means too few bytes to tell, so the input is kept.
            if (want == 0) return;
        } else {
            // Without a known function there is no length, hence no next frame start to skip to.
            out.push_back({in, std::nullopt, "unknown function, input dropped"});
            in.clear();
            return;
        }
        if (in.size() < want) return;
        const Bytes wire(in.begin(), in.begin() + static_cast<long>(want));
        in.erase(in.begin(), in.begin() + static_cast<long>(want));
        // The CRC travels low byte first and covers all but itself.
        if (simcommon::modbusCrc(wire.data(), want - 2) != (wire[want - 2] | (wire[want - 1] << 8))) {
            out.push_back({wire, std::nullopt, "bad CRC, frame dropped"});
            continue;
        }
        out.push_back({wire, Bytes(wire.begin(), wire.end() - 2), ""});
    }
}

} // namespace

std::vector<SerialPiece> takeSerialRequests(Bytes& in, bool ascii) {
    std::vector<SerialPiece> out;
    if (ascii) takeAscii(in, out);
    else takeRtu(in, out);
    return out;
}

} // namespace blxsim
