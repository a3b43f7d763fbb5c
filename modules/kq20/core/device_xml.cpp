/*
 * Looks up a product code in the drive description and gives the type name to show.
 * ProductTypeFromFile reads the text and hands it to ProductTypeFromXml, which walks categories
 * and series and leaves the comparing to MatchDevices. Failures end in kNotAvailable, so a caller
 * has no separate error to handle.
 */
#include "modules/kq20/core/device_xml.h"

#include <tinyxml2.h>

#include "platform/file_util.h"

namespace kq20 {
namespace {

// A drive description is small; a larger file is not one of ours.
constexpr std::size_t kDeviceXmlLimit = 16 * 1024 * 1024;

// Runs through all devices without stopping at a match, so the last one wins. `type` is left alone
// when none matches.
bool MatchDevices(const tinyxml2::XMLElement* parent, const std::string& code, std::string& type) {
  bool matched = false;
  for (const auto* d = parent->FirstChildElement("Device"); d; d = d->NextSiblingElement("Device")) {
    const char* name = d->Attribute("ddfName");
    if (!name || code != name) continue;
    // A device without a type name has nothing to show.
    const char* prodType = d->Attribute("ProdType");
    type = prodType ? prodType : kNotAvailable;
    matched = true;
  }
  return matched;
}

}  // namespace

std::string ProductTypeFromXml(const std::string& xmlText, const std::string& productCode) {
  tinyxml2::XMLDocument xml(true, tinyxml2::PRESERVE_WHITESPACE);
  if (xml.Parse(xmlText.data(), xmlText.size()) != tinyxml2::XML_SUCCESS) return kNotAvailable;
  const tinyxml2::XMLElement* root = xml.FirstChildElement("Product");
  if (!root) return kNotAvailable;
  std::string type = kNotAvailable;
  bool found = false;
  for (const auto* cate = root->FirstChildElement("ProdCate"); cate;
       cate = cate->NextSiblingElement("ProdCate")) {
    for (const auto* series = cate->FirstChildElement("Series"); series;
         series = series->NextSiblingElement("Series")) {
      // MatchDevices stands left of the || so that it runs for every subseries; the other way
      // round, the first match would keep later ones from being looked at.
      for (const auto* sub = series->FirstChildElement("Subseries"); sub;
           sub = sub->NextSiblingElement("Subseries"))
        found = MatchDevices(sub, productCode, type) || found;
      if (!found) found = MatchDevices(series, productCode, type);
    }
  }
  return type;
}

std::string ProductTypeFromFile(const std::string& path, const std::string& productCode) {
  const auto bytes = platform::ReadFileBytes(path, nullptr, kDeviceXmlLimit);
  if (!bytes) return kNotAvailable;
  return ProductTypeFromXml(std::string(bytes->begin(), bytes->end()), productCode);
}

}  // namespace kq20
