#pragma once
// Every frame the simulator receives and sends, with time, transport and
// direction. Secrets are masked before they get here.
#include "sim/common/be_bytes.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <string>

namespace simcommon {

struct LogEntry {
    std::chrono::system_clock::time_point time;
    std::string transport;  // "udp", "pty0", "modbus-tcp", "modbus-rtu0", ...
    bool incoming = true;
    std::string peer;       // sender or receiver address, or device
    Bytes bytes;
    std::string note;
};

std::string formatLogEntry(const LogEntry& e);

class FrameLog {
public:
    // Entries kept in memory, newest last; older ones stay only in the file,
    // so a client that floods the simulator cannot make the log eat memory.
    static constexpr std::size_t kMaxEntries = 100000;

    ~FrameLog();
    // Appends to a file as well (line-buffered); false when it cannot open.
    bool openFile(const std::string& path);
    void add(LogEntry entry);
    std::vector<LogEntry> entries() const;
    void clear();

private:
    mutable std::mutex m_mutex;
    std::deque<LogEntry> m_entries;
    std::FILE* m_file = nullptr;
};

} // namespace simcommon
