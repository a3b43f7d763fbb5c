#pragma once
// A pseudo-terminal that plays a device's serial line: the simulator reads
// and writes the master side, the program under test opens the slave path.
#include <string>

namespace simcommon {

struct Pty {
    int master = -1;  // non-blocking
    int slave = -1;   // held open so the master stays readable between clients
    std::string path;
};

// Raw mode at 19200 baud; throws std::runtime_error when none is free.
Pty openPty();
void closePty(Pty& pty);

// What a pseudo-terminal keeps of the settings its client applied: the speed,
// the stop bits and the odd-parity flag. Linux forces 8 data bits without
// parity on a pty, so data bits and the parity enable flag cannot be seen.
struct PtyLine {
    int baudRate = 0;
    int stopBits = 1;
    bool oddParity = false;
};
PtyLine readPtyLine(const Pty& pty);

} // namespace simcommon
