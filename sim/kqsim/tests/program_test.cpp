// The kqsim program: ready line, UDP search, control commands, time limit.
#include "support/test_client.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <thread>
#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace kqtest;
using namespace std::chrono_literals;

// Runs the kqsim executable as a child process and checks it from the outside. Program spawns it
// with pipes on its stdin and stdout; a test first reads the ready line, takes the UDP port from
// it through portOf, and then mixes UDP requests with control lines written to the child. Answers
// come back as lines on the same stdout, so they have to be read in the order the commands were
// sent. A run ends by a quit command, by its time limit or by a rejected profile, and wait then
// gives the exit status.
extern char** environ;

namespace {

struct Program {
    pid_t pid = -1;
    int toChild = -1;
    FILE* fromChild = nullptr;

    explicit Program(std::vector<std::string> args) {
        int in[2], out[2];
        EXPECT_EQ(pipe(in), 0);
        EXPECT_EQ(pipe(out), 0);
        posix_spawn_file_actions_t fa;
        posix_spawn_file_actions_init(&fa);
        posix_spawn_file_actions_adddup2(&fa, in[0], 0);
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
        // The child must not keep the parent's ends: holding the write end of its own stdin, it
        // would never see end of file there.
        posix_spawn_file_actions_addclose(&fa, in[1]);
        posix_spawn_file_actions_addclose(&fa, out[0]);
        const std::string exe = std::string(std::getenv("QRV_BIN_DIR")) + "/kqsim";
        args.insert(args.begin(), exe);
        // The pointers lead into the strings of args, so args must not change between here and the
        // spawn; the null entry ends the list.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        EXPECT_EQ(posix_spawn(&pid, exe.c_str(), &fa, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&fa);
        // The parent drops the child's ends. With out[1] still open here, readLine would block
        // after the child exits instead of returning an empty string.
        close(in[0]);
        close(out[1]);
        toChild = in[1];
        fromChild = fdopen(out[0], "r");
    }
    // The newline stays on the returned line, and end of file gives an empty string. There is no
    // timeout: the call blocks until the child writes a line or closes its stdout.
    std::string readLine() {
        char buf[8192];
        return std::fgets(buf, sizeof buf, fromChild) ? std::string(buf) : std::string();
    }
    void send(const std::string& line) { (void)!write(toChild, line.data(), line.size()); }
    // Blocks until the child exits, and gives -1 when a signal ended it, so a crash can't pass for
    // an exit status.
    int wait() {
        int status = 0;
        waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    ~Program() {
        if (toChild >= 0) close(toChild);
        if (fromChild) std::fclose(fromChild);
    }
};

std::uint16_t portOf(const std::string& ready, const std::string& key) {
    const auto at = ready.find(key + "=127.0.0.1:");
    if (at == std::string::npos) return 0;
    return static_cast<std::uint16_t>(std::stoi(ready.substr(at + key.size() + 11)));
}

TEST(Program, ServesSearchAndControlCommandsThenQuits) {
    // mkdtemp writes the final name over the X's, so this has to be a writable array.
    char dir[] = "/tmp/kqsimXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string log = std::string(dir) + "/frames.log";
    Program p({"--udp", "127.0.0.1:0", "--log", log, "--time-limit", "30", "--profile",
               profilePath("kq40-209.ini") + ",pty", "--profile", profilePath("kq30-155-slave.ini")});
    const std::string ready = p.readLine();
    ASSERT_EQ(ready.rfind("kqsim ready udp=127.0.0.1:", 0), 0u) << ready;
    EXPECT_NE(ready.find(" pty=/dev/pts/"), std::string::npos);

    UdpClient client(portOf(ready, "udp"));
    Request search;
    client.send(search.encode());
    EXPECT_EQ(client.receiveAll(1000ms).size(), 2u);

    // The device is picked by its MAC address. It withholds its reply from now on, so the next
    // search brings one reply instead of two.
    p.send("fault 00:18:23:40:02:09 silent\n");
    EXPECT_EQ(p.readLine(), "ok\n");
    client.send(search.encode());
    EXPECT_EQ(client.receiveAll(1000ms).size(), 1u);
    p.send("fault 0 bogus\n");
    EXPECT_EQ(p.readLine().rfind("error unknown fault", 0), 0u);

    p.send("quit\n");
    EXPECT_EQ(p.readLine(), "kqsim stopped\n");
    EXPECT_EQ(p.wait(), 0);

    FILE* f = std::fopen(log.c_str(), "r");
    ASSERT_TRUE(f);
    int lines = 0;
    char buf[8192];
    while (std::fgets(buf, sizeof buf, f)) ++lines;
    std::fclose(f);
    EXPECT_GE(lines, 5);  // two searches in, three replies out, one withheld note
    std::remove(log.c_str());
    rmdir(dir);
}

TEST(Program, ASilentControlClientStopsNothingAndTheLogIsOwnerOnly) {
    char dir[] = "/tmp/kqsimXXXXXX";
    ASSERT_TRUE(mkdtemp(dir));
    const std::string log = std::string(dir) + "/frames.log";
    const std::string control = std::string(dir) + "/control.sock";
    // The child inherits this mask, so it is set before the spawn. A file created with mode 0666
    // would come out as 0644 under it; 0600 therefore has to come from the program itself.
    const mode_t old = umask(022);
    Program p({"--udp", "127.0.0.1:0", "--log", log, "--control", control, "--time-limit", "2", "--profile",
               profilePath("kq40-209.ini")});
    umask(old);
    const std::string ready = p.readLine();
    ASSERT_EQ(ready.rfind("kqsim ready", 0), 0u) << ready;
    struct stat st {};
    ASSERT_EQ(stat(log.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A client that connects and says nothing.
    const int silent = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    std::strcpy(sa.sun_path, control.c_str());
    ASSERT_EQ(connect(silent, reinterpret_cast<sockaddr*>(&sa), sizeof sa), 0);
    std::this_thread::sleep_for(300ms);
    UdpClient client(portOf(ready, "udp"));
    client.send(Request().encode());
    EXPECT_EQ(client.receiveAll(1000ms).size(), 1u);  // still answering
    // Three words from 0xFFFF would need registers up to 0x10001. Two words from 0xFFFE end
    // exactly on 0xFFFF and are accepted.
    p.send("reg 0 0xFFFF 1 2 3\n");
    EXPECT_EQ(p.readLine(), "error the words run past register 0xFFFF\n");
    p.send("reg 0 0xFFFE 1 2\n");
    EXPECT_EQ(p.readLine(), "ok\n");
    // The time limit still ends the run while the client stays silent.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(p.readLine(), "kqsim stopped\n");
    EXPECT_EQ(p.wait(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 4s);
    close(silent);
    std::remove(log.c_str());
    rmdir(dir);
}

TEST(Program, StopsAtItsTimeLimitAndRejectsBadProfiles) {
    Program p({"--udp", "127.0.0.1:0", "--time-limit", "1", "--profile", profilePath("kq30-148.ini")});
    ASSERT_EQ(p.readLine().rfind("kqsim ready", 0), 0u);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(p.readLine(), "kqsim stopped\n");
    EXPECT_EQ(p.wait(), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);

    // A rejected profile means no ready line: stdout closes empty, and the exit status is 1.
    Program bad({"--udp", "127.0.0.1:0", "--profile", profilePath("kq30-148.ini") + ",blocks=0,77"});
    EXPECT_EQ(bad.readLine(), "");
    EXPECT_EQ(bad.wait(), 1);
}

} // namespace
