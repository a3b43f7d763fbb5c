#pragma once
// One simulated device speaking the module configuration protocol: it
// answers search, read, write (merging only the fields whose change-mask
// bits are set), login and factory reset.
#include "sim/kqsim/config_frame.h"
#include "sim/kqsim/device_profile.h"

#include <optional>

namespace kqsim {

enum class Transport { Udp, Serial };

struct DeviceReply {
    Bytes frame;       // header and payload, unframed
    std::string note;  // what the device did, for the log
};

class SimDevice {
public:
    SimDevice(DeviceProfile profile, const TypeLayout& layout);

    // nullopt: the request is not for this device (or not a request at all).
    std::optional<DeviceReply> handle(const std::uint8_t* request, std::size_t len, Transport transport);

    const DeviceProfile& profile() const { return m_profile; }
    const std::array<std::uint8_t, 6>& mac() const { return m_profile.mac; }
    std::string macText() const { return formatMac(m_profile.mac.data()); }

    const Bytes* block(std::uint16_t id) const;
    // Overwrites bytes of a block (control interface); false when outside it.
    bool setBlockBytes(std::uint16_t id, std::size_t offset, const Bytes& bytes);
    void setPassword(const std::array<std::uint8_t, 4>& password);
    bool locked() const { return hasPassword() && !m_unlocked; }
    void lock() { m_unlocked = false; }
    void factoryReset();

private:
    bool hasPassword() const { return m_password != std::array<std::uint8_t, 4>{}; }
    bool codeMatches(const std::uint8_t* request) const;
    Bytes header(const std::uint8_t* request, std::uint16_t status) const;
    Bytes withBlock(Bytes head, std::uint16_t id) const;
    DeviceReply read(const std::uint8_t* request);
    DeviceReply write(const std::uint8_t* request, std::size_t len);
    DeviceReply login(const std::uint8_t* request);
    DeviceReply reset(const std::uint8_t* request, Transport transport);

    DeviceProfile m_profile;
    const TypeLayout& m_layout;
    std::map<std::uint16_t, Bytes> m_blocks;
    std::array<std::uint8_t, 4> m_password{};
    bool m_unlocked = false;
};

} // namespace kqsim
