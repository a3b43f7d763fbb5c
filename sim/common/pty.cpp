/*
 * Opens a pseudo-terminal pair, sets it up as a raw line and reads back the settings a client has
 * applied. The Pty owns both descriptors until closePty(), which sets them to -1 so that a second
 * call does nothing.
 */
#include "sim/common/pty.h"

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <stdexcept>

namespace simcommon {
namespace {

int baudOf(speed_t speed) {
    switch (speed) {
    case B1200: return 1200;
    case B2400: return 2400;
    case B4800: return 4800;
    case B9600: return 9600;
    case B19200: return 19200;
    case B38400: return 38400;
    case B57600: return 57600;
    case B115200: return 115200;
    case B230400: return 230400;
    // A speed outside the list reads as 0, the same as a line that could not be queried.
    default: return 0;
    }
}

} // namespace

Pty openPty() {
    Pty pty;
    pty.master = posix_openpt(O_RDWR | O_NOCTTY | O_CLOEXEC);
    // The slave can only be opened after grantpt() and unlockpt() have succeeded on the master.
    if (pty.master < 0 || grantpt(pty.master) != 0 || unlockpt(pty.master) != 0) {
        if (pty.master >= 0) close(pty.master);
        throw std::runtime_error("no pseudo-terminal");
    }
    pty.path = ptsname(pty.master);
    // Without O_NONBLOCK, a loop that reads until nothing is left would block on the empty line.
    fcntl(pty.master, F_SETFL, fcntl(pty.master, F_GETFL) | O_NONBLOCK);
    // Raw mode for clients that do not set it themselves.
    pty.slave = open(pty.path.c_str(), O_RDWR | O_NOCTTY | O_CLOEXEC);
    if (pty.slave >= 0) {
        termios t{};
        tcgetattr(pty.slave, &t);
        cfmakeraw(&t);
        cfsetspeed(&t, B19200);
        tcsetattr(pty.slave, TCSANOW, &t);
    }
    return pty;
}

void closePty(Pty& pty) {
    if (pty.master >= 0) close(pty.master);
    if (pty.slave >= 0) close(pty.slave);
    pty.master = pty.slave = -1;
}

PtyLine readPtyLine(const Pty& pty) {
    termios t{};
    PtyLine line;
    // The master stands in when no slave is held open.
    if (tcgetattr(pty.slave >= 0 ? pty.slave : pty.master, &t) != 0) return line;
    line.baudRate = baudOf(cfgetospeed(&t));
    line.stopBits = (t.c_cflag & CSTOPB) ? 2 : 1;
    line.oddParity = (t.c_cflag & PARODD) != 0;
    return line;
}

} // namespace simcommon
