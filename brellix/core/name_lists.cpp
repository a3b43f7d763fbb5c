#include "brellix/core/name_lists.h"

#include "brellix/core/project_records.h"
#include "brellix/core/services.h"

namespace blx {

bool NameLists::FillPacketNameLists(int gl, int g) {
  Group* group = m_records.Groups(gl).Get(g);
  if (!group) {
    m_notifier->Message(6);
    return false;
  }
  m_txNames.clear();
  m_rxNames.clear();
  for (auto& p : group->tx) m_txNames.Add(FieldText(p->Name));
  for (auto& p : group->rx) m_rxNames.Add(FieldText(p->Name));
  return true;
}

void NameLists::FillGroupNameList(int gl) {
  GroupList* list = m_records.GroupLists().Get(gl);
  if (!list) return;
  m_groupNames.clear();
  m_groupNames.Add(" ");
  for (auto& g : list->groups) m_groupNames.Add(FieldText(g->GroupName));
}

}  // namespace blx
