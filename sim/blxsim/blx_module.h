#pragma once
// One simulated BLX module: its three word-addressed spaces (data, text,
// group list), its control registers and the effects of what is written.
#include "sim/common/be_bytes.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace blxsim {

using simcommon::Bytes;

enum class Area { Data, Text, Groups };
const char* areaName(Area area);
bool parseArea(const std::string& text, Area* area);

// Word addresses the module gives a meaning to.
namespace addr {
constexpr std::uint32_t HistorySwitch1 = 9, HistorySwitch2 = 19;
constexpr std::uint32_t ClearLog = 0x400;
constexpr std::uint32_t FirmwareShort = 0x101, FirmwareLong = 0x601;
constexpr std::uint32_t StatusShort = 0x106, StatusLong = 0x506;
constexpr std::uint32_t RestoreIlkara = 0x8014;
constexpr std::uint32_t Sequence1 = 0xD000, Sequence2 = 0xD800;
constexpr std::uint32_t History1Orunel = 0xE000, History2Orunel = 0xE800;
constexpr std::uint32_t History1Ilkara = 0x3000, History2Ilkara = 0x3800;
} // namespace addr

// Control registers of the controller route.
namespace cr {
constexpr std::uint16_t Firmware = 1, Status = 11, Request = 116, State = 117, Control = 118, Window = 120;
constexpr std::uint16_t WindowWords = 80;
} // namespace cr

struct ModuleSetup {
    int rack = 0;  // 0 beside a Kesto controller
    int slot = 1;  // extension number beside a Kesto controller
    std::uint16_t moduleWord = 0x4041;       // what the controller lists for the extension
    std::uint32_t firmware = 0x0108;         // short form word (long form: 32 bits)
    std::vector<std::uint16_t> status;       // 9 words: word 0, then the eight rows
    std::vector<std::uint16_t> errorLog;     // up to 20 codes
    std::map<std::uint32_t, std::uint16_t> data, text, groups;  // preloaded words
    int readyAfterPolls = 1;                 // register 117 reads 2 from this poll on
};

class BlxModule {
public:
    BlxModule(int series, ModuleSetup setup);

    const ModuleSetup& setup() const { return m_setup; }
    std::string name() const;  // "ext 3" or "rack 1 slot 2"
    void reset();              // back to the profile

    std::uint16_t word(Area area, std::uint32_t address) const;
    void setWord(Area area, std::uint32_t address, std::uint16_t value);
    Bytes read(Area area, std::uint32_t address, std::size_t bytes) const;
    // What a client reads: with corruptImageCrc set, the CRC bytes of a
    // group-list or sequence image come back changed.
    Bytes readForClient(Area area, std::uint32_t address, std::size_t bytes) const;
    // Writes bytes from a word address; an odd last byte fills a high half.
    // Returns a note on what the write did beyond storing (may be empty).
    std::string write(Area area, std::uint32_t address, const Bytes& bytes);

    // The manager route's register area: data below 0x10000, text above.
    static void splitRegisterAddress(std::uint32_t address, Area* area, std::uint32_t* inArea);

    std::string restoreDefaults(const std::string& how);
    int restoreCount() const { return m_restores; }
    bool historyOn(int port) const { return m_history[port == 2 ? 1 : 0]; }
    int clearLogCount() const { return m_clearLogs; }

    // Control registers (controller route).
    Bytes readControl(std::uint16_t reg, std::uint16_t count);
    // Returns false when the registers do not take a write.
    bool writeControl(std::uint16_t reg, const Bytes& words, std::string* note);
    bool neverReady = false;   // fault: 117 never reads 2
    bool wrongEcho = false;    // fault: the window answer carries another code
    bool corruptImageCrc = false;  // fault: uploaded images carry a wrong CRC

    // Fills bit 8 of the UD Link status words when a finished image's CRC is wrong.
    std::uint16_t statusWord(int index) const;

private:
    std::string runWindow();
    void loadStatus();
    void trackImage(Area area, std::uint32_t address, std::size_t bytes);
    void checkImage(int which);
    // Start and CRC-covered length of an image, 0 when none is there.
    std::size_t imageCovered(int which) const;
    void setUdLinkBit(int port, bool bad);

    int m_series;
    ModuleSetup m_setup;
    std::map<std::uint32_t, std::uint16_t> m_data, m_text, m_groups;
    std::map<std::uint16_t, std::uint16_t> m_control;
    bool m_history[2] = {false, false};
    int m_restores = 0;
    int m_clearLogs = 0;
    int m_pollsSinceRequest = -1;  // -1: no frame running
    // Images being written: highest byte written since a write at their start.
    std::size_t m_imageEnd[3] = {0, 0, 0};  // group list, sequence 1, sequence 2
};

} // namespace blxsim
