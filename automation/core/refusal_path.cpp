#include "automation/core/refusal_path.h"

#include <cstddef>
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
  if (list) m_moves.push_back({{Move::Pick, shown}});
  m_moves.push_back({{Move::Retype}});
  for (int i = 0; i < 3; ++i) m_moves.push_back({{Move::Leave}});
}

RefusalPath::Next RefusalPath::Take(bool boxSince) {
  // A retype the drop-down's item refused: the value put back is judged
  // at two more losses of the focus before the next item.
  if (std::exchange(m_judgeRetype, false) && boxSince && UnderWay())
    m_moves.insert(m_moves.begin() + static_cast<std::ptrdiff_t>(m_at), 2, Planned{{Move::Leave}});
  if (!UnderWay()) return {};
  const Planned planned = m_moves[m_at++];
  m_judgeRetype = planned.leaveIfRefused;
  return planned.next;
}

void RefusalPath::Abandon() {
  m_moves.clear();
  m_at = 0;
  m_judgeRetype = false;
}

}  // namespace qrv::explore
