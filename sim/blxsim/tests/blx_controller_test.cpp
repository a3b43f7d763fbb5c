// blxsim's controller and modules without a transport: manager frames,
// image checks, empty positions, profiles and the history blocks.
#include "sim/blxsim/blx_profile.h"
#include "sim/blxsim/control_commands.h"
#include "sim/common/modbus_framing.h"
#include "sim/common/text_config.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

extern char** environ;

namespace {

using blxsim::Bytes;

// Builds a manager frame without its CRC, the form handleManagerFrame takes here. For a write the
// word count comes from data, replacing the words argument, so data must have an even size; a read
// names the count through words.
Bytes managerFrame(bool write, int rack, int slot, unsigned command, unsigned address, const Bytes& data,
                   unsigned words = 0) {
    if (write) words = static_cast<unsigned>(data.size() / 2);
    // Counts the bytes after the count field: rack, slot, command (2), address (4) and words (2)
    // make 10, and a write adds its data. A 20-byte write gives 10 + 20 = 30.
    const unsigned count = 10 + (write ? 2 * words : 0);
    Bytes f = {1, 0x42, static_cast<std::uint8_t>(write ? 0x53 : 0x54), static_cast<std::uint8_t>(count >> 8),
               static_cast<std::uint8_t>(count), static_cast<std::uint8_t>(rack), static_cast<std::uint8_t>(slot),
               static_cast<std::uint8_t>(command >> 8), static_cast<std::uint8_t>(command),
               static_cast<std::uint8_t>(address >> 24), static_cast<std::uint8_t>(address >> 16),
               static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address),
               static_cast<std::uint8_t>(words >> 8), static_cast<std::uint8_t>(words)};
    f.insert(f.end(), data.begin(), data.end());
    return f;
}

// The last two status words differ so that the sequence test can tell one port's word from the
// other's.
const char* const kProfile =
    "[controller]\nseries = 1\nempty_slot = silent\n"
    "[module]\nrack = 1\nslot = 1\nstatus = 0 0 0x0001 0x0002\n";

// A sequence image: entry count, 32-byte name, entries, CRC-16/MODBUS low byte first.
Bytes sequenceImage(bool goodCrc) {
    Bytes image = {0x00, 0x01};
    // Two count bytes plus the 32-byte name make 34. With 4 entry bytes and the CRC the image is
    // 40 bytes, or 20 words.
    image.resize(34, 'S');
    image.insert(image.end(), {0x00, 0x01, 0x00, 0x02});
    const std::uint16_t crc = simcommon::modbusCrc(image.data(), image.size());
    // Flipping one bit of the low byte is enough to make the CRC wrong while the image keeps its
    // length.
    image.push_back(static_cast<std::uint8_t>(goodCrc ? crc : crc ^ 1));
    image.push_back(static_cast<std::uint8_t>(crc >> 8));
    return image;
}

TEST(BlxController, SequenceImageCrcLightsItsPortsUdLinkBit) {
    blxsim::BlxController c(blxsim::parseProfile(kProfile));
    // Reads nine words from 0x106 and strips the 9-byte reply header, so status word n of the
    // profile, counted from 0, starts at byte 2 * n.
    auto statusWords = [&] {
        auto a = c.handleManagerFrame(managerFrame(false, 1, 1, 4, 0x106, {}, 9));
        return Bytes(a.bytes->begin() + 9, a.bytes->end());
    };
    // COM2's sequence in two chunks; the write is acknowledged either way.
    const Bytes bad = sequenceImage(false);
    auto a = c.handleManagerFrame(managerFrame(true, 1, 1, 4, 0xD800, Bytes(bad.begin(), bad.begin() + 20)));
    ASSERT_TRUE(a.bytes);
    // Half an image must not be judged yet: the bit stays clear until the rest has come.
    EXPECT_EQ(statusWords()[6], 0x00);
    // The first chunk held 20 bytes, which is 10 words, so the second one starts at 0xD800 + 10 =
    // 0xD80A.
    a = c.handleManagerFrame(managerFrame(true, 1, 1, 4, 0xD80A, Bytes(bad.begin() + 20, bad.end())));
    ASSERT_TRUE(a.bytes);
    // A write is answered with the 9-byte header alone, even though the CRC in the image is wrong.
    EXPECT_EQ(a.bytes->size(), 9u);
    Bytes words = statusWords();
    EXPECT_EQ(words[4], 0x00);  // COM1 UD Link word 0x0001 unchanged
    EXPECT_EQ(words[5], 0x01);
    EXPECT_EQ(words[6], 0x01);  // COM2 UD Link word 0x0002 gains bit 8
    EXPECT_EQ(words[7], 0x02);
    const Bytes good = sequenceImage(true);
    // A correct image over the bad one, this time in a single write, must clear the bit again.
    c.handleManagerFrame(managerFrame(true, 1, 1, 4, 0xD800, good));
    EXPECT_EQ(statusWords()[6], 0x00);
}

TEST(BlxController, MalformedAndForeignFramesGetNoReply) {
    blxsim::BlxController c(blxsim::parseProfile(kProfile));
    Bytes wrongCount = managerFrame(false, 1, 1, 4, 0x101, {}, 1);
    // The count now says 11 while 10 bytes follow it.
    wrongCount[4] = 0x0B;
    Bytes wrongTag = managerFrame(false, 1, 1, 4, 0x101, {}, 1);
    // Neither the read code 0x54 nor the write code 0x53.
    wrongTag[2] = 0x55;
    Bytes otherStation = managerFrame(false, 1, 1, 4, 0x101, {}, 1);
    otherStation[0] = 9;
    // The first case ends before the count field. The last asks for 746 words, which with a 9-byte
    // header would make 9 + 1492 = 1501 bytes.
    const Bytes cases[] = {Bytes{1, 0x42, 0x54}, wrongCount, wrongTag, otherStation,
                           managerFrame(false, 1, 2, 4, 0x101, {}, 1) /* empty position, silent */,
                           managerFrame(false, 1, 1, 4, 0x101, {}, 746) /* more than a reply holds */};
    for (const Bytes& f : cases) EXPECT_FALSE(c.handleManagerFrame(f).bytes) << f.size();
}

TEST(BlxProfile, RefusesWhatItDoesNotKnow) {
    // In order: a series out of range, an unknown key, two modules at one position (the rack left
    // to its default), ten status words, a preload file that does not exist and an unknown
    // section.
    const char* bad[] = {
        "[controller]\nseries = 3\n",
        "[controller]\nbaud_rate = 9600\n",
        "[module]\nslot = 1\n[module]\nslot = 1\n",
        "[module]\nstatus = 1 2 3 4 5 6 7 8 9 10\n",
        "[module]\npreload.data.0 = /nonexistent/file.bin\n",
        "[rack]\n",
    };
    for (const char* text : bad) EXPECT_THROW(blxsim::parseProfile(text), simcommon::ConfigError) << text;
}

TEST(BlxProfile, HistoryBlocksPlainAndWrapped) {
    struct Case {
        int series;
        bool wrapped;
        Bytes head;  // head, tail, count
        std::size_t size;
    };
    // Behind the 6 bytes of head, tail and count, series 1 has a ring of 2048 bytes and series 2
    // one of 2042. Both wrapped heads lie 9 bytes before the ring's end: 2048 - 0x07F7 (2039) and
    // 2042 - 0x07F1 (2033).
    const Case cases[] = {
        {1, false, {0x00, 0x00, 0x00, 0x13, 0x00, 0x03}, 2054},
        {1, true, {0x07, 0xF7, 0x00, 0x0B, 0x00, 0x03}, 2054},
        {2, true, {0x07, 0xF1, 0x00, 0x0B, 0x00, 0x03}, 2048},
    };
    for (const auto& c : cases) {
        const Bytes block = blxsim::historyBlock(c.series, c.wrapped);
        ASSERT_EQ(block.size(), c.size);
        EXPECT_EQ(Bytes(block.begin(), block.begin() + 6), c.head);
    }
    // The first record of the plain ring: TX, 6 bytes 01 03 00 00 00 01.
    const Bytes plain = blxsim::historyBlock(1, false);
    EXPECT_EQ(Bytes(plain.begin() + 6, plain.begin() + 14), (Bytes{0x80, 0x06, 0x01, 0x03, 0x00, 0x00, 0x00, 0x01}));
}

// Values a client must refuse, written by the control command.
TEST(BlxControl, OversizeValuesLandWhereTheClientReadsThem) {
    blxsim::BlxSim sim(blxsim::parseProfile(kProfile), {});
    struct Case {
        const char* what;
        unsigned command, address, words;
        Bytes expect;
    };
    // Values are big-endian: 0x9C40 is 40000, 0xF8 is 248 and 0x0101 is 257. The history case puts
    // head at 2054 and tail at 2100, both beyond a 2048-byte ring.
    const Case cases[] = {
        {"group-list", 2, 0, 2, {0x00, 0x00, 0x9C, 0x40}},
        {"empty-group-list", 2, 0, 2, {0x00, 0x00, 0x00, 0x04}},
        {"sequence", 4, 0xD000, 1, {0x00, 0xF8}},
        {"bacnet", 4, 0x9810, 1, {0x01, 0x01}},
        {"items", 4, 0x1000, 1, {0x01, 0x01}},
        {"description", 4, 0x1A000, 1, {0x20, 0x00}},
        {"history", 4, 0xE000, 2, {0x08, 0x06, 0x08, 0x34}},
        {"old-firmware", 4, 0x101, 1, {0x01, 0x00}},
    };
    // All cases share one simulator, and the first two read the same address, so each value must
    // be read back before the next command runs.
    for (const auto& c : cases) {
        EXPECT_EQ(blxsim::runControlCommand(sim, std::string("oversize 1/1 ") + c.what), "ok");
        Bytes reply;
        sim.withController([&](blxsim::BlxController& ctl) {
            reply = *ctl.handleManagerFrame(managerFrame(false, 1, 1, c.command, c.address, {}, c.words)).bytes;
        });
        EXPECT_EQ(Bytes(reply.begin() + 9, reply.end()), c.expect) << c.what;
    }
    // rfind with position 0 tests only the start of the reply, so this checks for the prefix
    // "error".
    EXPECT_EQ(blxsim::runControlCommand(sim, "oversize 1/1 everything").rfind("error", 0), 0u);
}

// The program: ready line, control on stdin, quit.
TEST(BlxsimProgram, ReadyLineControlAndQuit) {
    // Both QRV_BIN_DIR and QRV_SOURCE_DIR must be set in the environment of the test.
    const std::string exe = std::string(std::getenv("QRV_BIN_DIR")) + "/blxsim";
    const std::string profile = std::string(std::getenv("QRV_SOURCE_DIR")) + "/sim/blxsim/profiles/kesto.ini";
    int in[2], out[2];
    ASSERT_EQ(pipe(in), 0);
    ASSERT_EQ(pipe(out), 0);
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    // The child drops the parent's ends of both pipes, which it would otherwise inherit.
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    std::vector<std::string> args = {exe, "--profile", profile, "--pty", "--time-limit", "20"};
    std::vector<char*> argv;
    // argv points into the strings of args, so args must stay unchanged until the spawn.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    ASSERT_EQ(posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    // The parent must give up its copy of the write end, or the reading loop below would never see
    // end of file.
    close(out[1]);
    FILE* from = fdopen(out[0], "r");
    char line[512];
    ASSERT_TRUE(std::fgets(line, sizeof line, from));
    EXPECT_EQ(std::string(line).rfind("blxsim ready modbus-tcp=127.0.0.1:", 0), 0u) << line;
    EXPECT_NE(std::string(line).find(" pty=/dev/pts/"), std::string::npos);
    const std::string commands = "modules\nquit\n";
    ASSERT_EQ(write(in[1], commands.data(), commands.size()), static_cast<ssize_t>(commands.size()));
    // Reading to end of file before waitpid keeps the child from blocking on a full pipe.
    std::string rest;
    while (std::fgets(line, sizeof line, from)) rest += line;
    EXPECT_NE(rest.find("ext 1 word=4041"), std::string::npos) << rest;
    EXPECT_NE(rest.find("ext 3 word=4042"), std::string::npos);
    EXPECT_NE(rest.find("blxsim stopped"), std::string::npos);
    int status = 0;
    waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    close(in[1]);
    std::fclose(from);
}

} // namespace
