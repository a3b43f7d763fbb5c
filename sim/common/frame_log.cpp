/*
 * Keeps recent frames in a bounded queue and, once openFile() has succeeded, also writes each one
 * to a file as a line of text. add() formats the entry for the file before moving it into the
 * queue, and entries() returns a copy, which the caller can walk without the lock. One mutex
 * guards both the queue and the file handle.
 */
#include "sim/common/frame_log.h"

#include "sim/common/text_config.h"

#include "platform/write_place.h"

#include <fcntl.h>
#include <unistd.h>

#include <ctime>

namespace simcommon {

std::string formatLogEntry(const LogEntry& e) {
    const auto t = std::chrono::system_clock::to_time_t(e.time);
    // time_t is used for whole seconds only, so the milliseconds come from the full count since
    // the epoch: 1234567 ms gives 567.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(e.time.time_since_epoch()).count() % 1000;
    std::tm tm{};
    localtime_r(&t, &tm);
    char stamp[64];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d %02d:%02d:%02d.%03d", tm.tm_year + 1900, tm.tm_mon + 1,
                  tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(ms));
    std::string line = std::string(stamp) + " " + e.transport + (e.incoming ? " in  " : " out ") + e.peer + " [" +
                       std::to_string(e.bytes.size()) + "] " + toHex(e.bytes.data(), e.bytes.size());
    if (!e.note.empty()) line += " | " + e.note;
    return line;
}

FrameLog::~FrameLog() {
    if (m_file) std::fclose(m_file);
}

bool FrameLog::openFile(const std::string& path) {
    std::lock_guard lock(m_mutex);
    if (m_file) std::fclose(m_file);
    // The log holds device traffic: readable by its owner only. Opened as
    // every file of ours is written: never through another user's link in a
    // shared folder, never into what is not a regular file.
    const int fd = platform::OpenInPlace(path, O_WRONLY | O_CREAT | O_APPEND, 0600);
    m_file = fd >= 0 ? ::fdopen(fd, "a") : nullptr;
    // fdopen() owns the descriptor only when it succeeds; after a failure it must be closed here.
    if (fd >= 0 && !m_file) ::close(fd);
    if (m_file) setvbuf(m_file, nullptr, _IOLBF, 0);
    return m_file != nullptr;
}

void FrameLog::add(LogEntry entry) {
    std::lock_guard lock(m_mutex);
    if (m_file) std::fprintf(m_file, "%s\n", formatLogEntry(entry).c_str());
    // Evicting before the push keeps the queue from ever exceeding kMaxEntries.
    if (m_entries.size() >= kMaxEntries) m_entries.pop_front();
    m_entries.push_back(std::move(entry));
}

std::vector<LogEntry> FrameLog::entries() const {
    std::lock_guard lock(m_mutex);
    return {m_entries.begin(), m_entries.end()};
}

void FrameLog::clear() {
    std::lock_guard lock(m_mutex);
    m_entries.clear();
}

} // namespace simcommon
