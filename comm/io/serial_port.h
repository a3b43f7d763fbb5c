// A serial port through termios: raw mode, any of the settings' formats,
// reads with a time-out.
#pragma once

#include <termios.h>

#include <memory>
#include <string>

#include "comm/io/byte_link.h"
#include "comm/io/line_settings.h"

namespace comm::io {

bool IsSupportedBaudRate(int baudRate);
// Raw mode with the given (already checked) line settings.
void FillTermios(const LineSettings& settings, termios* tio);

class SerialPort final : public ByteLink {
 public:
  // nullptr when the device does not open or the settings do not apply;
  // *error then says why (and suggests the dialout group on EACCES).
  static std::unique_ptr<SerialPort> Open(const std::string& device, const LineSettings& settings,
                                          std::string* error);
  ~SerialPort() override;
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  bool Apply(const LineSettings& settings, std::string* error);
  const LineSettings& Settings() const { return m_settings; }
  const std::string& Device() const { return m_device; }

  int Send(const std::uint8_t* data, std::size_t length) override;
  int Receive(std::uint8_t* buffer, std::size_t capacity, int timeoutMs) override;
  int WaitReadable(int timeoutMs) override;
  void DiscardInput() override;
  bool IsStream() const override { return true; }
  int Descriptor() const override { return m_fd; }
  int CharacterMicros() const override;

 private:
  SerialPort(int fd, std::string device) : m_fd(fd), m_device(std::move(device)) {}
  int m_fd;
  std::string m_device;
  LineSettings m_settings;
};

}  // namespace comm::io
