// No shipped profile lets a secret into the frame log: the login code, a new
// device password and the mail login that KQ-40 and KQ-50 keep in block 46
// (user name at 12, password at 76, 64 bytes each).
#include "sim/kqsim/kq_sim.h"
#include "support/test_client.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <set>
#include <thread>

using namespace kqtest;
using namespace std::chrono_literals;

namespace {

struct SecretField {
    std::uint16_t type;
    std::uint16_t block;
    std::size_t offset;
    std::string text;  // put there before the device is asked
};

// The device kinds whose blocks hold a mail login.
const std::vector<SecretField> kMailLogins = {
    {0x0405, 46, 12, "kq40MailUser"}, {0x0405, 46, 76, "kq40MailPass"},
    {0x0017, 46, 12, "kq50MailUser"}, {0x0017, 46, 76, "kq50MailPass"},
};
// The controllers' own Ethernet side only answers the search: no password.
const std::set<std::uint16_t> kWithoutPassword = {0x0022, 0x0023};
const std::string kLoginCode = "Pw9!";
const std::string kNewPassword = "Nw3$";

bool contains(const Bytes& bytes, const std::string& text) {
    return std::search(bytes.begin(), bytes.end(), text.begin(), text.end()) != bytes.end();
}

std::vector<std::string> shippedProfiles() {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(profilePath(""))))
        if (e.path().extension() == ".ini") names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST(LogSecrets, NoProfileLogsASecret) {
    const auto names = shippedProfiles();
    ASSERT_GT(names.size(), 30u);
    std::set<std::uint16_t> mailTypes;
    for (const std::string& name : names) {
        for (const kqsim::DeviceProfile& profile : kqsim::loadProfileFile(profilePath(name))) {
            SCOPED_TRACE(name);
            kqsim::KqSimOptions o;
            o.udpPort = 0;
            kqsim::KqSim sim(o);
            sim.addDevice(profile);
            bool mail = false;
            sim.withDevice(0, [&](kqsim::SimulatedDevice& d) {
                for (const SecretField& f : kMailLogins)
                    if (f.type == profile.typeCode && d.config->block(f.block))
                        mail |= d.config->setBlockBytes(f.block, f.offset, Bytes(f.text.begin(), f.text.end()));
                d.config->setPassword({'P', 'w', '9', '!'});
            });
            if (mail) mailTypes.insert(profile.typeCode);
            sim.start();
            UdpClient client(sim.udpPort());
            std::uint32_t txid = 1;
            auto request = [&](std::uint16_t command, std::uint16_t block, Bytes payload = {}) {
                Request r;
                r.type = profile.typeCode;
                r.transaction = ++txid;
                r.mac.assign(profile.mac.begin(), profile.mac.end());
                r.command = command;
                r.block = block;
                r.loginState = 2;
                r.loginCode = kLoginCode;
                r.payload = std::move(payload);
                client.send(r.encode());
                return client.receive(1000ms);
            };
            ASSERT_TRUE(request(6, 0)) << "login";
            for (const auto& [block, bytes] : profile.blocks) ASSERT_TRUE(request(2, block)) << "read of block " << block;
            // A write of the mail login (refused or not, the request is logged) ...
            for (const SecretField& f : kMailLogins) {
                if (f.type != profile.typeCode || !profile.blocks.count(f.block)) continue;
                Bytes payload(profile.blocks.at(f.block).size(), 0);
                setBe32(payload, 0, 0x20000000);
                std::copy(f.text.begin(), f.text.end(), payload.begin() + static_cast<long>(f.offset));
                ASSERT_TRUE(request(4, f.block, payload));
            }
            // ... and a new device password.
            if (!kWithoutPassword.count(profile.typeCode)) {
                Bytes block0(profile.blocks.at(0).size(), 0);
                setBe32(block0, 0, 0x08000000);
                std::copy(kNewPassword.begin(), kNewPassword.end(), block0.begin() + 48);
                ASSERT_TRUE(request(4, 0, block0));
            }
            std::this_thread::sleep_for(50ms);  // a reply is logged just after it is sent
            sim.stop();
            const auto entries = sim.log().entries();
            ASSERT_GT(entries.size(), 2 * profile.blocks.size());
            for (const auto& e : entries) {
                EXPECT_FALSE(contains(e.bytes, kLoginCode)) << kqsim::formatLogEntry(e);
                EXPECT_FALSE(contains(e.bytes, kNewPassword)) << kqsim::formatLogEntry(e);
                for (const SecretField& f : kMailLogins) EXPECT_FALSE(contains(e.bytes, f.text)) << kqsim::formatLogEntry(e);
            }
        }
    }
    EXPECT_EQ(mailTypes, (std::set<std::uint16_t>{0x0405, 0x0017})) << "profiles of both kinds keep block 46";
}

} // namespace
