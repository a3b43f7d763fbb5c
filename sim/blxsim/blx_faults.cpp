/*
 * Turns fault settings typed by name into a plan, prints that plan as one line, and counts it down
 * as requests use it up. Settings add up over successive calls to setFault, so a count applies to
 * the whole plan.
 */
#include "sim/blxsim/blx_faults.h"

#include "sim/common/text_config.h"

namespace blxsim {

// A count is printed just when some fault is set, as in "delay 200,count 3"; a plan without faults
// gives "-".
std::string BlxFaults::describe() const {
    std::string out;
    auto add = [&](const std::string& s) { out += (out.empty() ? "" : ",") + s; };
    if (silent) add("silent");
    if (delayMs > 0) add("delay " + std::to_string(delayMs));
    if (stallMs > 0) add("stall " + std::to_string(stallMs));
    if (status) add("status " + std::to_string(*status));
    if (wrongEcho) add("echo");
    if (wrongTag) add("tag");
    if (neverReady) add("never-ready");
    if (shortLength) add("short " + std::to_string(shortLength));
    if (exception) add("exception " + std::to_string(*exception));
    if (badImageCrc) add("image-crc");
    if (!out.empty() && remaining >= 0) add("count " + std::to_string(remaining));
    return out.empty() ? "-" : out;
}

std::string setFault(BlxFaults& f, const std::string& name, const std::string& argument) {
    auto number = [&](std::uint64_t max) { return simcommon::parseNumber(argument, max); };
    if (name == "clear") {
        f = BlxFaults{};
    } else if (name == "silent") {
        f.silent = true;
    } else if (name == "echo") {
        f.wrongEcho = true;
    } else if (name == "tag") {
        f.wrongTag = true;
    } else if (name == "never-ready") {
        f.neverReady = true;
    } else if (name == "image-crc") {
        f.badImageCrc = true;
    } else if (name == "delay" || name == "stall" || name == "short" || name == "count" || name == "status" || name == "exception") {
        auto v = number(name == "delay" || name == "stall" ? 60000 : name == "count" ? 100000 : 255);
        // Zero is refused for "short" because a shortLength of 0 means no cut. A refused argument
        // returns before anything in the plan has changed.
        if (!v || (name == "short" && *v == 0)) return "fault " + name + " needs a number";
        if (name == "delay") f.delayMs = static_cast<int>(*v);
        if (name == "stall") f.stallMs = static_cast<int>(*v);
        if (name == "short") f.shortLength = static_cast<std::size_t>(*v);
        if (name == "count") f.remaining = static_cast<int>(*v);
        if (name == "status") f.status = static_cast<std::uint8_t>(*v);
        if (name == "exception") f.exception = static_cast<std::uint8_t>(*v);
    } else {
        return "unknown fault " + name;
    }
    return {};
}

// A negative count never runs out. With remaining at 2, the first call leaves 1 and the second
// resets the whole plan, which also puts remaining back to -1.
void consumeFault(BlxFaults& f) {
    if (f.remaining < 0) return;
    if (--f.remaining <= 0) f = BlxFaults{};
}

} // namespace blxsim
