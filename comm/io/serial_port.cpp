/*
 * Opens a terminal device, puts it in raw mode with the given line settings and moves bytes over
 * its non-blocking descriptor. Open builds the port and calls Apply, which checks the settings
 * before FillTermios turns them into termios flags. Send and Receive do their waiting in poll, not
 * in read or write. The settings last applied also give CharacterMicros, from which reply waits
 * reckon wire time.
 */
#include "comm/io/serial_port.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace comm::io {
namespace {

struct BaudEntry {
  int rate;
  speed_t code = B9600;
};

constexpr BaudEntry kBaudRates[] = {
    {300, B300},       {600, B600},       {1200, B1200},     {2400, B2400},
    {4800, B4800},     {9600, B9600},     {19200, B19200},   {38400, B38400},
    {57600, B57600},   {115200, B115200}, {230400, B230400}, {460800, B460800},
    {921600, B921600},
};

bool BaudCode(int rate, speed_t* code) {
  for (const BaudEntry& e : kBaudRates) {
    if (e.rate == rate) {
      *code = e.code;
      return true;
    }
  }
  return false;
}

std::string OpenFailureText(const std::string& device, int err) {
  std::string text = "cannot open serial port " + device + ": " + std::strerror(err);
  if (err == EACCES || err == EPERM) {
    text += " (add the user to the dialout group to use serial ports)";
  } else if (err == ENOENT) {
    text += " (no such device; map the COM port in commap.ini)";
  }
  return text;
}

}  // namespace

void FillTermios(const LineSettings& s, termios* tio) {
  ::cfmakeraw(tio);
  speed_t code = B9600;
  // A rate missing from the table leaves code at B9600.
  BaudCode(s.baudRate, &code);
  ::cfsetispeed(tio, code);
  ::cfsetospeed(tio, code);
  tio->c_cflag &= ~(CSIZE | PARENB | PARODD | CSTOPB | CRTSCTS);
  static constexpr tcflag_t kSizes[] = {CS5, CS6, CS7, CS8};
  // dataBits must be 5 to 8, as it indexes the table unchecked: 8 picks entry 3, CS8. CLOCAL
  // ignores the modem's carrier line, and CREAD enables reception.
  tio->c_cflag |= kSizes[s.dataBits - 5] | CLOCAL | CREAD;
  if (s.parity == 1) tio->c_cflag |= PARENB | PARODD;
  if (s.parity == 2) tio->c_cflag |= PARENB;
  if (s.stopBits == 2) tio->c_cflag |= CSTOPB;
  tio->c_iflag &= ~(IXON | IXOFF | IXANY);
  // With both at 0, read returns at once with whatever is there; ReadWithin does the waiting.
  tio->c_cc[VMIN] = 0;
  tio->c_cc[VTIME] = 0;
}

bool IsSupportedBaudRate(int baudRate) {
  speed_t code = B9600;
  return BaudCode(baudRate, &code);
}

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& device,
                                             const LineSettings& settings, std::string* error) {
  // O_NOCTTY keeps the port from becoming the process's controlling terminal. O_NONBLOCK keeps
  // open from waiting for a carrier and makes a full output queue show up in Send as EAGAIN.
  int fd = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    if (error) *error = OpenFailureText(device, errno);
    return nullptr;
  }
  if (!::isatty(fd)) {
    ::close(fd);
    if (error) *error = "cannot open serial port " + device + ": not a terminal device";
    return nullptr;
  }
  // The port owns fd from here on, so when Apply fails its destructor closes it.
  std::unique_ptr<SerialPort> port(new SerialPort(fd, device));
  if (!port->Apply(settings, error)) return nullptr;
  return port;
}

SerialPort::~SerialPort() {
  if (m_fd >= 0) ::close(m_fd);
}

bool SerialPort::Apply(const LineSettings& s, std::string* error) {
  std::string why = CheckLineSettings(s);
  if (!why.empty()) {
    if (error) *error = "serial port " + m_device + ": " + why;
    return false;
  }
  termios tio{};
  // Starts from the device's current state, so fields that FillTermios does not touch keep their
  // values.
  if (::tcgetattr(m_fd, &tio) != 0) {
    if (error) *error = "serial port " + m_device + ": " + std::strerror(errno);
    return false;
  }
  FillTermios(s, &tio);
  if (::tcsetattr(m_fd, TCSANOW, &tio) != 0) {
    if (error) *error = "serial port " + m_device + ": " + std::strerror(errno);
    return false;
  }
  // Stored only once the device took them, so a failed Apply leaves Settings and CharacterMicros
  // on the previous values.
  m_settings = s;
  return true;
}

int SerialPort::Send(const std::uint8_t* data, std::size_t length) {
  std::size_t done = 0;
  while (done < length) {
    ssize_t n = ::write(m_fd, data + done, length - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else if (n < 0 && errno == EAGAIN) {
      pollfd p{m_fd, POLLOUT, 0};
      // The second is granted anew at each full queue, not for the whole send. On -1, part of the
      // data may already have gone out.
      if (::poll(&p, 1, 1000) <= 0) return -1;
    } else {
      return -1;
    }
  }
  return static_cast<int>(done);
}

int SerialPort::Receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) {
  if (capacity == 0) return 0;
  const long n = ReadWithin(m_fd, timeoutMs, [&] { return static_cast<long>(::read(m_fd, buffer, capacity)); });
  if (n == kReadTimedOut) return 0;
  if (n <= 0) return -1;  // failed, or hang-up of a pseudo-terminal peer
  return static_cast<int>(n);
}

int SerialPort::WaitReadable(int timeoutMs) { return PollReadable(m_fd, timeoutMs); }

int SerialPort::CharacterMicros() const {
  // Start bit, data bits, optional parity bit and stop bits, then microseconds rounded up: 8 data
  // bits, no parity and 1 stop bit make 10 bits, at 9600 baud 1042.
  const int bits = 1 + m_settings.dataBits + (m_settings.parity != 0 ? 1 : 0) + (m_settings.stopBits > 1 ? 2 : 1);
  return m_settings.baudRate > 0 ? (bits * 1000000 + m_settings.baudRate - 1) / m_settings.baudRate : 0;
}

void SerialPort::DiscardInput() { ::tcflush(m_fd, TCIFLUSH); }

}  // namespace comm::io
