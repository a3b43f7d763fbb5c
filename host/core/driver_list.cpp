/*
 * Answers questions about drivers from an XML text held in memory. LoadDriverInfo reads the file
 * and hands its bytes to SetDriverInfo, which stores them as the held text; each query then walks
 * that text through ForEachDriver with a callback that returns true to stop. No parsed state is
 * kept, so a query sees the text set last and pays for a parse of its own.
 */
#include "host/core/driver_list.h"

#include <tinyxml2.h>

#include <cstdlib>
#include <functional>

#include "platform/codepage.h"
#include "platform/file_util.h"
#include "platform/settings_store.h"

namespace qrv::host {
namespace {

constexpr const char* kAppPathKey =
    "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Talvex.exe";

// Leading-digit conversion: a missing or non-numeric attribute reads as 0.
int AttributeNumber(const tinyxml2::XMLElement* e, const char* name) {
  const char* text = e->Attribute(name);
  return text ? std::atoi(text) : 0;
}

std::string AttributeText(const tinyxml2::XMLElement* e, const char* name) {
  const char* text = e->Attribute(name);
  return text ? text : "";
}

// Visits the top-level Driver elements in order until visit returns true.
void ForEachDriver(const std::string& text,
                   const std::function<bool(const tinyxml2::XMLElement*)>& visit) {
  // The document owns the elements, so a pointer given to visit dies with this call; callbacks
  // copy out what they need. Driver elements are looked for directly under the document, without
  // an enclosing root element.
  tinyxml2::XMLDocument doc;
  if (text.empty() || doc.Parse(text.c_str(), text.size()) != tinyxml2::XML_SUCCESS) return;
  for (auto* e = doc.FirstChildElement("Driver"); e; e = e->NextSiblingElement("Driver")) {
    if (visit(e)) return;
  }
}

// GetPortNumber reads a port only for these two kinds.
bool IsSerialInterface(int commInterface) { return commInterface == 1 || commInterface == 2; }

}  // namespace

std::string CTalvex::GetManagerFolder() {
  auto path = platform::SettingsStore::GetString(platform::SettingsRoot::LocalMachine, kAppPathKey,
                                                 "Path");
  return path.value_or("");
}

void CTalvex::LoadDriverInfo(const std::string& folder) {
  // An empty folder, which GetManagerFolder returns for an unregistered manager, would otherwise
  // become a path at the root of the file system.
  if (folder.empty()) return;
  // The registered folder normally ends with a separator; add one when not.
  const std::string path =
      folder.back() == '/' ? folder + kDriverFileName : folder + "/" + kDriverFileName;
  auto bytes = platform::ReadFileBytes(path);
  if (!bytes) return;
  SetDriverInfo(bytes->data(), bytes->size());
}

void CTalvex::SetDriverInfo(const unsigned char* data, std::size_t length) {
  // Length is tested first, so inputs of zero or one byte are never indexed.
  if (length >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
    std::string utf16(reinterpret_cast<const char*>(data) + 2, length - 2);
    // Seven bytes, for example, leave five after the mark; one more is dropped and two whole
    // characters are converted.
    if (utf16.size() % 2) utf16.pop_back();  // a torn last character
    // Converts from UTF-16LE (1200) to UTF-8 (65001). If the conversion fails the held text
    // becomes empty, so the previous drivers are gone too.
    m_text = platform::ConvertCodePageReplacing(utf16, 1200, 65001, "?").value_or("");
    return;
  }
  m_text.assign(reinterpret_cast<const char*>(data), length);
}

int CTalvex::GetDriverCount() const {
  int count = 0;
  ForEachDriver(m_text, [&](const tinyxml2::XMLElement*) {
    ++count;
    return false;
  });
  return count;
}

std::string CTalvex::GetDriverName(int index) const {
  std::string name;
  int i = 0;
  ForEachDriver(m_text, [&](const tinyxml2::XMLElement* e) {
    // Index 0 is the first driver. A negative index matches none and gives the empty name, as does
    // a driver without a DriverName.
    if (i++ != index) return false;
    name = AttributeText(e, "DriverName");
    return true;
  });
  return name;
}

int CTalvex::GetDriverID(const std::string& name) const {
  int id = -1;
  ForEachDriver(m_text, [&](const tinyxml2::XMLElement* e) {
    // The first driver of that name decides. If it lacks a DriverID the result is 0, so -1 still
    // means that no driver matched.
    if (AttributeText(e, "DriverName") != name) return false;
    id = AttributeNumber(e, "DriverID");
    return true;
  });
  return id;
}

int CTalvex::GetCommInterface(const std::string& name) const {
  int kind = -1;
  ForEachDriver(m_text, [&](const tinyxml2::XMLElement* e) {
    if (AttributeText(e, "DriverName") != name) return false;
    kind = AttributeNumber(e, "CommInterface");
    return true;
  });
  return kind;
}

int CTalvex::GetPortNumber(const std::string& name) const {
  int port = -1;
  ForEachDriver(m_text, [&](const tinyxml2::XMLElement* e) {
    if (AttributeText(e, "DriverName") != name) return false;
    // Returning false goes on to the next driver: if a name appears first with another interface
    // and then with interface 1, the port of the second is returned.
    if (!IsSerialInterface(AttributeNumber(e, "CommInterface"))) return false;
    const auto* info = e->FirstChildElement("ComInfo");
    // A serial driver without ComInfo reports 0, which keeps it apart from the -1 for no match.
    port = info ? AttributeNumber(info, "PortNumber") : 0;
    return true;
  });
  return port;
}

}  // namespace qrv::host
