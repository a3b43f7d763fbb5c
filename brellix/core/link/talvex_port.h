// The communication manager's TCP port as the main frame keeps it: asked
// afresh each time the document opens a link through the manager.
#pragma once

#include <functional>

namespace blx {

class TalvexPortQuery {
 public:
  // The manager's port, or -1 when none answered.
  using Query = std::function<int()>;
  TalvexPortQuery();  // asks through comm::QueryManagerPort
  explicit TalvexPortQuery(Query query);

  // Forgets the last port, asks the manager and returns what it reported:
  // -1 when no manager answered, so a port that is no longer served is
  // never connected to.
  int QueryTalvexPort();
  // A reply that came on its own (the manager answers later).
  void OnTalvexReply(int port) { m_nTalvexPort = port; }
  int Port() const { return m_nTalvexPort; }

 private:
  Query m_query;
  int m_nTalvexPort = -1;
};

}  // namespace blx
