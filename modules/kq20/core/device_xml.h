// The drive description file Config/Device.xml: which product type a drive's
// product code names. Product categories hold series; a series holds devices
// directly and in subseries.
#pragma once

#include <string>

namespace kq20 {

inline constexpr const char* kNotAvailable = "N/A";

// The ProdType of the Device whose ddfName equals productCode. Within each
// series the subseries' devices come first and a later match replaces an
// earlier one; a series' direct devices count only while nothing has
// matched yet. "N/A" when nothing matches or the text does not parse.
std::string ProductTypeFromXml(const std::string& xmlText, const std::string& productCode);

// The same from a file; "N/A" when it is missing or unreadable.
std::string ProductTypeFromFile(const std::string& path, const std::string& productCode);

}  // namespace kq20
