// The fixed choices the project's dialogs offer: the controller families,
// the port protocols, the checksum kinds, and the module models with the
// firmware versions each can carry.
#pragma once

#include <array>

#include "common/core/text/string_array.h"

namespace blx {

class ModuleCatalogue {
 public:
  ModuleCatalogue();
  const meStringArray& ControllerFamilies() const { return m_families; }
  const meStringArray& PortProtocols() const { return m_portProtocols; }
  const meStringArray& ChecksumKinds() const { return m_checksumKinds; }
  const meStringArray& ModelList(int family) const { return m_models[family < 0 || family > 2 ? 0 : family]; }
  // Empty for a model the family does not have.
  const meStringArray& FirmwareList(int family, int model) const;

 private:
  meStringArray m_families;
  meStringArray m_portProtocols;
  meStringArray m_checksumKinds;
  std::array<meStringArray, 3> m_models;
  std::array<meStringArray, 4> m_firmware;  // Kesto 0, Kesto 1, Orunel 0, Ilkara 0
};

}  // namespace blx
