/*
 * Fills the dialogs' fixed choice lists once, in the constructor, and looks up firmware versions
 * by family and model.
 */
#include "brellix/core/module_catalogue.h"

#include "brellix/core/records.h"

namespace blx {

ModuleCatalogue::ModuleCatalogue()
    : m_families{"Kesto GJ7R/TJ/NZ7/RZ7", "OrunelCPU7XX Series", "IlkaraCPU800 Series"},
      m_portProtocols{"MODBUS", "UD Link", "BACnet MS/TP slave", "COMRS"},
      m_checksumKinds{"LRC",           "LRC 2's",          "CRC-CCITT",       "CRC-16",
                      "SUM (1Byte)",   "SUM (2Bytes)",     "SUM 1's (1Byte)", "SUM 1's (2Bytes)",
                      "SUM 2's (1Byte)", "SUM 2's (2Bytes)"} {
  m_models = {meStringArray{"KQ-91", "KQ-90"}, meStringArray{"Orunel62BLX-7Q", "Orunel67BLX-7Q"},
              meStringArray{"Ilkara38BLX-Q"}};
  const meStringArray kesto{"1.00", "1.02", "1.04", "1.06", "1.08"};
  // The order is fixed by FirmwareList: the two Kesto models take entries 0 and 1, Orunel model 0
  // takes 2 and Ilkara model 0 takes 3.
  m_firmware = {kesto, kesto, meStringArray{"1.00.1", "1.01.0", "1.04.2"}, meStringArray{"0.50.01", "1.00.00"}};
}

const meStringArray& ModuleCatalogue::FirmwareList(int family, int model) const {
  // Static because the method returns a reference, which must outlive the call.
  static const meStringArray none;
  if (family == kKesto && (model == 0 || model == 1)) return m_firmware[static_cast<std::size_t>(model)];
  if (family == kOrunel && model == 0) return m_firmware[2];
  if (family == kIlkara && model == 0) return m_firmware[3];
  return none;
}

}  // namespace blx
