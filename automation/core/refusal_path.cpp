#include "automation/core/refusal_path.h"

#include <utility>

namespace qrv::explore {

void RefusalPath::Refused(const std::string& field, const std::string& text, int items, int shown) {
  if (UnderWay() || field.empty() || m_paths[field] >= kPathsPerField) return;
  ++m_paths[field];
  m_field = field;
  m_text = text;
  m_moves.clear();
  m_at = 0;
  m_judgeRetype = false;
  // Left again twice: a value put back that its check refuses again shows now.
  m_moves.push_back({{Move::Leave}});
  m_moves.push_back({{Move::Leave}});
  const bool list = items > 1 && shown >= 0 && shown < items;
  if (list)
    for (int i = 1; i < items && i <= kItemsTried; ++i) {
      m_moves.push_back({{Move::Pick, (shown + i) % items}});
      m_moves.push_back({{Move::Retype}, true});
    }
  m_putBack = m_moves.size();
  if (list) m_moves.push_back({{Move::Pick, shown}});
  m_moves.push_back({{Move::Retype}});
  for (int i = 0; i < 3; ++i) m_moves.push_back({{Move::Leave}});
}

RefusalPath::Next RefusalPath::Take(bool boxSince) {
  // A retype the drop-down's item let stand: the drop-down goes back.
  if (std::exchange(m_judgeRetype, false) && !boxSince && m_at < m_putBack) m_at = m_putBack;
  if (!UnderWay()) return {};
  const Planned& planned = m_moves[m_at++];
  m_judgeRetype = planned.untilTaken;
  return planned.next;
}

void RefusalPath::Abandon() {
  m_moves.clear();
  m_at = 0;
  m_judgeRetype = false;
}

}  // namespace qrv::explore
