// The simulator's own SLIP decoder and its data files.
#include "sim/kqsim/device_profile.h"
#include "sim/kqsim/slip_codec.h"
#include "support/test_client.h"

#include <gtest/gtest.h>

#include <dirent.h>

namespace {

// Each stream goes through a single scan, so the expected values describe one call. In the second
// case two noise bytes, the doubled END, one data byte and the closing END make 6 consumed; the
// trailing 7 is left for the next scan.
TEST(SlipScan, FindsTheFirstFrameAfterNoise) {
    struct Case { kqsim::Bytes stream; bool complete; kqsim::Bytes payload; std::size_t consumed; };
    const std::vector<Case> cases = {
        {{0xC0, 1, 2, 0xC0}, true, {1, 2}, 4},
        {{9, 9, 0xC0, 0xC0, 1, 0xC0, 7}, true, {1}, 6},                 // noise, END END restart
        {{0xC0, 0xDB, 0xDC, 0xDB, 0xDD, 0xC0}, true, {0xC0, 0xDB}, 6},
        {{0xC0, 0xDB, 0x41, 0xC0}, true, {0xDB, 0x41}, 4},              // unknown escape kept
        {{0xC0, 1, 2}, false, {}, 0},                                   // still arriving
        {{5, 6, 7}, false, {}, 3},                                      // noise only
    };
    for (const auto& c : cases) {
        const auto scan = kqsim::slipScan(c.stream.data(), c.stream.size());
        EXPECT_EQ(scan.complete, c.complete);
        // Checked for incomplete streams as well: the bytes 1, 2 of a frame still arriving must
        // not show up.
        EXPECT_EQ(scan.payload, c.payload);
        EXPECT_EQ(scan.consumed, c.consumed);
    }
    EXPECT_FALSE(kqsim::stripChecksum({1, 2, 3}));
    // 1 + 2 + 0xFD = 0x100, which is zero in 8 bits; the checksum byte is cut off.
    EXPECT_EQ(*kqsim::stripChecksum({1, 2, 0xFD}), (kqsim::Bytes{1, 2}));
}

TEST(DataFiles, EveryShippedProfileLoads) {
    const std::string dir = kqtest::profilePath("");
    DIR* d = opendir(dir.c_str());
    // Must stop the test here, as readdir needs an open directory.
    ASSERT_TRUE(d);
    int loaded = 0;
    while (dirent* e = readdir(d)) {
        const std::string name = e->d_name;
        // The length test comes first: for a shorter name, size() - 4 would wrap and substr would
        // throw.
        if (name.size() < 4 || name.substr(name.size() - 4) != ".ini") continue;
        EXPECT_NO_THROW(kqsim::loadProfileFile(dir + name)) << name;
        ++loaded;
    }
    closedir(d);
    // Without a lower bound, a directory with no profiles would pass.
    EXPECT_GE(loaded, 15);
}

TEST(DataFiles, BadInputIsRefusedWithItsLine) {
    const std::vector<std::pair<std::string, std::string>> badTables = {
        {"[type 0x1 X]\nblock 0 8\nbit 0 0x80000000 6+4\n", "line 3"},   // past the block's end
        {"[type 0x1 X]\nbit 0 0x80000000 4+4\n", "line 2"},              // block not declared
        {"[type 0x1 X]\nblock 0 8\nrepeat 40 0 0x80000000 4+1@0\n", "line 3"},
        {"[type 0x1 X]\nfrobnicate\n", "line 2"},
    };
    for (const auto& [text, where] : badTables) {
        // A new table for each text, so a block declared by an earlier case cannot satisfy a later
        // one.
        kqsim::BlockTables t;
        try {
            t.load(text);
            // Reached only when load accepts the text.
            ADD_FAILURE() << text;
        } catch (const kqsim::ConfigError& e) {
            // Looks for the line number anywhere in the message, so the rest of the wording is
            // free to change.
            EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << e.what();
        }
    }
    const std::vector<std::string> badProfiles = {
        "[device]\ntype = 0x0405\nmac = 00:11\n",
        "[device]\ntype = 0x0405\npassword = toolong\n",
        "[device]\ntype = 0x0405\n[block 0]\nu32.62 = 1\n",
        "[device]\ntype = 0x0405\nblocks = 0,99\n",
        "[device]\ntype = 0x7777\n",
        "[block 0]\n",
    };
    // Only the exception type is checked for profiles, not the line it reports.
    for (const auto& text : badProfiles) EXPECT_THROW(kqsim::parseProfiles(text), kqsim::ConfigError) << text;
}

} // namespace
