// Texts the device search shows (host string ids 501-504).
#pragma once

namespace qrv::host {

inline constexpr const char* kTextProcessing = "Processing...";                       // 501
inline constexpr const char* kTextModuleSearching = "\nModule Searching...";          // 502
inline constexpr const char* kTextCannotOpen = "Cannot open the specified communication!";  // 503
inline constexpr const char* kTextDeviceNotFound =
    "Device not found! Please check the device connection.";  // 504

}  // namespace qrv::host
