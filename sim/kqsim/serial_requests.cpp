/*
 * Cuts a growing receive buffer into Modbus requests, SLIP configuration frames and noise. Each
 * turn of the loop first tries the Modbus form that the mode allows at the front of the buffer,
 * and otherwise leaves the bytes to the SLIP scanner. What was taken is erased, and the loop stops
 * at an unfinished message, which stays for the next call.
 */
#include "sim/kqsim/serial_requests.h"

#include "sim/kqsim/slip_codec.h"

#include <algorithm>

namespace kqsim {

std::vector<SerialPiece> takeSerialRequests(Bytes& in, ModbusSerialMode mode) {
    using Kind = SerialPiece::Kind;
    std::vector<SerialPiece> out;
    while (!in.empty()) {
        if (mode == ModbusSerialMode::Ascii && in[0] == ':') {
            // The + 2 leaves out the literal's terminating zero, which would otherwise have to
            // match as well.
            auto end = std::search(in.begin(), in.end(), std::begin("\r\n"), std::begin("\r\n") + 2);
            if (end == in.end()) break;
            const std::string line(in.begin(), end);
            out.push_back({Kind::ModbusAscii, Bytes(in.begin(), end + 2), decodeAscii(line)});
            in.erase(in.begin(), end + 2);
            continue;
        }
        if (mode == ModbusSerialMode::Rtu && in[0] != kSlipEnd) {
            const std::size_t want = rtuRequestLength(in.data(), in.size());
            if (want && in.size() >= want) {
                // A request of full length that does not decode falls through to the SLIP scan.
                if (auto adu = decodeRtu(in.data(), want)) {
                    out.push_back({Kind::ModbusRtu, Bytes(in.begin(), in.begin() + static_cast<long>(want)), adu});
                    in.erase(in.begin(), in.begin() + static_cast<long>(want));
                    continue;
                }
            } else if (want || std::find(in.begin(), in.end(), kSlipEnd) == in.end()) {
                // An RTU request still arriving: its CRC or data may hold a
                // SLIP END, which must not cut it short.
                break;
            }
        }
        const SlipScan scan = slipScan(in.data(), in.size());
        // Noise is reported even when no complete frame follows it yet.
        if (scan.noise) out.push_back({Kind::Noise, Bytes(in.begin(), in.begin() + static_cast<long>(scan.noise)), {}});
        in.erase(in.begin(), in.begin() + static_cast<long>(scan.consumed));
        if (!scan.complete) break;
        if (auto body = stripChecksum(scan.payload)) out.push_back({Kind::Config, std::move(*body), {}});
        else out.push_back({Kind::BadChecksum, scan.payload, {}});
    }
    return out;
}

} // namespace kqsim
