/*
 * Asks the given function, by default the manager query, and keeps only ports from 1 to 65535; an
 * empty function counts as no answer.
 */
#include "brellix/core/link/talvex_port.h"

#include <utility>

#include "comm/manager_query.h"

namespace blx {

TalvexPortQuery::TalvexPortQuery() : m_query([] { return comm::QueryManagerPort(); }) {}

TalvexPortQuery::TalvexPortQuery(Query query) : m_query(std::move(query)) {}

int TalvexPortQuery::QueryTalvexPort() {
  m_nTalvexPort = -1;
  const int port = m_query ? m_query() : -1;
  if (port > 0 && port <= 65535) m_nTalvexPort = port;
  return m_nTalvexPort;
}

}  // namespace blx
