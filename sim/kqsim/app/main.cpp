// kqsim: simulated devices for trying the tools and for end-to-end tests.
#include "sim/kqsim/app/program_options.h"
#include "sim/kqsim/control_commands.h"

#include <poll.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>

using namespace kqsim;

namespace {

volatile sig_atomic_t g_stop = 0;
void onSignal(int) { g_stop = 1; }

int openControlSocket(const std::string& path) {
    sockaddr_un sa{};
    if (path.size() >= sizeof sa.sun_path) throw std::runtime_error("control socket path too long");
    int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sa.sun_family = AF_UNIX;
    std::strcpy(sa.sun_path, path.c_str());
    unlink(path.c_str());
    if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 4) != 0)
        throw std::runtime_error("cannot listen on " + path);
    chmod(path.c_str(), 0600);  // only the user who started the simulator steers it
    return fd;
}

struct LineSource {
    int fd;
    std::string pending;
    bool isStdin;
};

// Runs complete lines of a source; false when the source asked to quit.
bool serveLines(KqSim& sim, LineSource& src, const char* data, std::size_t n) {
    src.pending.append(data, n);
    std::size_t nl;
    while ((nl = src.pending.find('\n')) != std::string::npos) {
        const std::string line = trim(src.pending.substr(0, nl));
        src.pending.erase(0, nl + 1);
        if (line.empty()) continue;
        if (line == "quit") return false;
        const std::string reply = runControlCommand(sim, line) + "\n";
        const int out = src.isStdin ? STDOUT_FILENO : src.fd;
        (void)!write(out, reply.data(), reply.size());
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    ProgramOptions options;
    try {
        options = parseProgramOptions(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kqsim: %s\n%s", e.what(), kUsage);
        return 2;
    }
    if (options.help || options.profiles.empty()) {
        std::fputs(kUsage, options.help ? stdout : stderr);
        return options.help ? 0 : 2;
    }
    signal(SIGINT, onSignal);
    signal(SIGTERM, onSignal);
    signal(SIGPIPE, SIG_IGN);

    try {
        KqSim sim(options.sim);
        for (const auto& p : options.profiles)
            for (const auto& device : loadProfileFile(p.path, p.overrides)) sim.addDevice(device, p.pty);
        sim.start();
        int controlFd = options.controlSocket.empty() ? -1 : openControlSocket(options.controlSocket);
        std::printf("%s\n", sim.readyLine().c_str());
        std::fflush(stdout);

        std::vector<LineSource> sources{{STDIN_FILENO, {}, true}};
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(options.timeLimitSeconds);
        bool quit = false;
        while (!quit && !g_stop && std::chrono::steady_clock::now() < deadline) {
            std::vector<pollfd> fds;
            for (const auto& s : sources) fds.push_back({s.fd, POLLIN, 0});
            if (controlFd >= 0) fds.push_back({controlFd, POLLIN, 0});
            if (poll(fds.data(), fds.size(), 200) <= 0) continue;
            // Only the sources polled above have an answer in fds; a client
            // accepted now waits for the next round, so a silent one blocks nothing.
            const std::size_t polled = sources.size();
            if (controlFd >= 0 && (fds.back().revents & POLLIN)) {
                int c = accept4(controlFd, nullptr, nullptr, SOCK_CLOEXEC);
                if (c >= 0) sources.push_back({c, {}, false});
            }
            for (std::size_t i = 0; i < polled && !quit; ++i) {
                if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
                char buf[4096];
                const ssize_t n = read(sources[i].fd, buf, sizeof buf);
                if (n <= 0) {
                    // stdin at its end (e.g. /dev/null) just stops being read
                    if (!sources[i].isStdin) close(sources[i].fd);
                    sources.erase(sources.begin() + i);
                    break;
                }
                quit = !serveLines(sim, sources[i], buf, n);
            }
        }
        sim.stop();
        if (controlFd >= 0) {
            close(controlFd);
            unlink(options.controlSocket.c_str());
        }
        std::printf("kqsim stopped\n");
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kqsim: %s\n", e.what());
        return 1;
    }
    return 0;
}
