/*
 * Computes the monitor registers a KQ-10 would hold after polling its stations, without any
 * polling. refreshKq10Points walks the bit table and then the word table of block 0x08, writes a
 * value and a validity bit for each point and clears the places left over. kq10Station reads the
 * unit from block 0x22.
 */
#include "sim/kqsim/kq10_points.h"

#include "sim/kqsim/modbus_slave.h"

namespace kqsim {
namespace {

void setBit(std::map<std::uint16_t, std::uint16_t>& regs, std::uint16_t base, std::size_t n, bool on) {
    auto& reg = regs[static_cast<std::uint16_t>(base + n / 16)];
    const auto bit = static_cast<std::uint16_t>(1u << (n % 16));
    reg = on ? (reg | bit) : (reg & ~bit);
}

} // namespace

void refreshKq10Points(ModbusSlave& slave, const Bytes& mapping, const std::set<std::uint8_t>& silentStations) {
    // 168 bytes cover both tables: 16 entries of 4 bytes reach from 6 to 69 and from 72 to 135.
    if (mapping.size() < 168) return;
    auto& regs = slave.registers;
    // table at tag offset + 2: 16 entries of count, station, start address
    auto walk = [&](std::size_t entriesAt, std::size_t points, auto&& show) {
        std::size_t n = 0;
        for (std::size_t e = 0; e < 16; ++e) {
            const std::uint8_t* entry = mapping.data() + entriesAt + 4 * e;
            const std::uint8_t count = entry[0], station = entry[1];
            if (count == 0 || station == 0) continue;
            const std::uint16_t start = getU16(entry + 2);
            // n runs on across entries, so points are packed in table order: after a first entry
            // of 20, the next one starts at n = 20, bit 4 of the second validity register. A
            // silent station's points keep their places, marked invalid.
            for (std::uint8_t i = 0; i < count && n < points; ++i, ++n)
                show(n, static_cast<std::uint16_t>(start + i), silentStations.count(station) == 0);
        }
        return n;
    };
    const std::size_t bits = walk(6, kq10::BitPoints, [&](std::size_t n, std::uint16_t address, bool valid) {
        setBit(regs, kq10::BitValues, n, valid && (address & 1));
        setBit(regs, kq10::BitValid, n, valid);
    });
    // The registers outlive this call, so places that a shorter table no longer uses must be
    // cleared.
    for (std::size_t n = bits; n < kq10::BitPoints; ++n) {
        setBit(regs, kq10::BitValues, n, false);
        setBit(regs, kq10::BitValid, n, false);
    }
    const std::size_t words = walk(72, kq10::WordPoints, [&](std::size_t n, std::uint16_t address, bool valid) {
        regs[static_cast<std::uint16_t>(kq10::WordValues + n)] = valid ? address : 0;
        setBit(regs, kq10::WordValid, n, valid);
    });
    for (std::size_t n = words; n < kq10::WordPoints; ++n) {
        regs[static_cast<std::uint16_t>(kq10::WordValues + n)] = 0;
        setBit(regs, kq10::WordValid, n, false);
    }
    // the validity registers cover 112 points
    for (std::size_t n = kq10::WordPoints; n < 112; ++n) setBit(regs, kq10::WordValid, n, false);
}

std::optional<std::uint8_t> kq10Station(const Bytes* com) {
    if (!com || com->size() < 6) return std::nullopt;
    const std::uint16_t station = getU16(com->data() + 4);
    if (station < 1 || station > 247) return std::nullopt;
    return static_cast<std::uint8_t>(station);
}

} // namespace kqsim
