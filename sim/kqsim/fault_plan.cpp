/*
 * Holds, describes and applies the faults that a test puts on a device's replies. setFault changes
 * a plan one setting at a time, distortConfigReply alters the unframed reply, and consumeFault
 * counts replies down and resets the plan. Silence, delay, duplication, checksum and noise are not
 * applied here but by KqSim::answerConfig.
 */
#include "sim/kqsim/fault_plan.h"

#include "sim/kqsim/config_frame.h"
#include "sim/kqsim/common_names.h"

namespace kqsim {

std::string FaultPlan::describe() const {
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : " ") + s; };
    if (silent) add("silent");
    if (delayMs) add("delay=" + std::to_string(delayMs));
    if (wrongTransaction) add("txid");
    if (shortLength) add("short=" + std::to_string(shortLength));
    if (badChecksum) add("checksum");
    if (foreignMac) add("foreign-mac");
    if (duplicate) add("duplicate");
    if (status) add("status=" + std::to_string(*status));
    if (!noise.empty()) add("noise=" + toHex(noise.data(), noise.size()));
    if (remaining >= 0) add("count=" + std::to_string(remaining));
    return out.empty() ? "none" : out;
}

// Settings add up until "clear", which is also the way to turn a flag such as silent off again. A
// refused argument leaves the plan as it was.
std::string setFault(FaultPlan& plan, const std::string& name, const std::string& argument) {
    const std::string n = lowerCase(name);
    auto number = [&](std::uint64_t max) { return parseNumber(argument, max); };
    if (n == "clear") plan = FaultPlan{};
    else if (n == "silent") plan.silent = true;
    else if (n == "txid") plan.wrongTransaction = true;
    else if (n == "checksum") plan.badChecksum = true;
    else if (n == "foreign-mac") plan.foreignMac = true;
    else if (n == "duplicate") plan.duplicate = true;
    else if (n == "delay") {
        auto v = number(600000);
        if (!v) return "delay needs milliseconds";
        plan.delayMs = static_cast<int>(*v);
    } else if (n == "short") {
        auto v = number(4096);
        if (!v || *v == 0) return "short needs a length above 0";
        plan.shortLength = *v;
    } else if (n == "status") {
        auto v = number(0xFFFF);
        if (!v) return "status needs a 16-bit word";
        plan.status = static_cast<std::uint16_t>(*v);
    } else if (n == "noise") {
        auto v = parseHexBytes(argument);
        if (!v || v->empty()) return "noise needs hex bytes";
        plan.noise = *v;
    } else if (n == "count") {
        auto v = number(1000000);
        if (!v) return "count needs a number";
        plan.remaining = static_cast<int>(*v);
    } else {
        return "unknown fault \"" + name + "\"";
    }
    return {};
}

void distortConfigReply(const FaultPlan& plan, Bytes& reply) {
    if (reply.size() >= kHeaderSize) {
        // The exclusive or with a nonzero constant changes the id whatever it was. Header fields
        // are altered before the cut below, so a shortened reply still carries the changes in the
        // part that is left.
        if (plan.wrongTransaction) putU32(reply.data() + hdr::Transaction, getU32(reply.data() + hdr::Transaction) ^ 0x5A5A5A5Au);
        if (plan.foreignMac) reply[hdr::Mac + 5] ^= 0x80;
        if (plan.status) putU16(reply.data() + hdr::Command, *plan.status);
    }
    if (plan.shortLength && plan.shortLength < reply.size()) reply.resize(plan.shortLength);
}

// A negative count means no limit. With 1 left, the call resets the whole plan, so a caller must
// copy the plan first if it still has to apply it to this reply.
void consumeFault(FaultPlan& plan) {
    if (plan.remaining < 0) return;
    if (plan.remaining > 0) --plan.remaining;
    if (plan.remaining == 0) plan = FaultPlan{};
}

} // namespace kqsim
