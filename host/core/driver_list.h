// CTalvex: the communication manager's driver list, DriverInfo.dri.
//
// The manager writes the file; the host only reads it to fill the driver
// list of the Communication Setting dialog. Every query parses the held text
// anew, so a file that is not XML simply has no drivers.
#pragma once

#include <string>

namespace qrv::host {

class CTalvex {
 public:
  static constexpr const char* kDriverFileName = "DriverInfo.dri";

  // The manager's folder from its App Paths registration ("Path" value);
  // empty when the manager is not registered.
  static std::string GetManagerFolder();

  // Replaces the held text by the file's content. UTF-16LE with a byte-order
  // mark is converted to UTF-8; any other content is kept as it is. A file
  // that cannot be read keeps the previous text.
  void LoadDriverInfo(const std::string& folder);
  // The same from bytes already read (length-checked like the file).
  void SetDriverInfo(const unsigned char* data, std::size_t length);

  int GetDriverCount() const;
  std::string GetDriverName(int index) const;  // empty beyond the last driver
  int GetDriverID(const std::string& name) const;       // -1 when unknown
  int GetCommInterface(const std::string& name) const;  // -1 when unknown
  // COM port of the first driver of that name on RS-232 or USB; -1 otherwise.
  int GetPortNumber(const std::string& name) const;

 private:
  std::string m_text;
};

}  // namespace qrv::host
