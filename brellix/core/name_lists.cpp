/*
 * Copies packet and group names out of the project records into lists that are rebuilt on each
 * successful fill.
 */
#include "brellix/core/name_lists.h"

#include "brellix/core/project_records.h"
#include "brellix/core/services.h"

namespace blx {

bool NameLists::FillPacketNameLists(int gl, int g) {
  if (!m_records.Groups(gl).Get(g)) {
    m_notifier->Message(6);
    return false;
  }
  // Cleared only now, so a missing group leaves the earlier names.
  m_txNames.clear();
  m_rxNames.clear();
  for (const PacketHead& p : m_records.Packets(gl, g, 1)) m_txNames.Add(FieldText(p.Name));
  for (const PacketHead& p : m_records.Packets(gl, g, 2)) m_rxNames.Add(FieldText(p.Name));
  return true;
}

void NameLists::FillGroupNameList(int gl) {
  if (!m_records.GroupLists().Get(gl)) return;
  m_groupNames.clear();
  // The blank entry shifts the groups by one: group 0 stands at entry 1.
  m_groupNames.Add(" ");
  for (const Group& g : m_records.Groups(gl)) m_groupNames.Add(FieldText(g.GroupName));
}

}  // namespace blx
