// blxcli's transfer verbs: one routine of either route by its name, on the
// link the driver opened, with the project's SlaveID as the station.
#pragma once

#include <string>
#include <vector>

namespace blx {

class TransferRoutes;
class CBrellixDoc;

// What a routine did: the line blxcli prints ("<routine> <result>", the
// status words after a status read) and whether the result is the
// routine's failure (a negative code, false, a failed read's value).
struct TransferVerbResult {
  std::string line;
  bool failed = false;
};

// Runs the named routine with its integer arguments (rack and slot, or the
// controller-route position, then the routine's own).
// Throws std::runtime_error for an unknown name or a wrong argument count.
// link becomes -1 when the routine closed it (a failed controller read).
TransferVerbResult RunTransferVerb(const TransferRoutes& routes, CBrellixDoc& doc, int& link, const std::string& name,
                                   const std::vector<int>& args);

// How many integer arguments the routine takes; -1 for an unknown name.
int TransferVerbArgumentCount(const std::string& name);

}  // namespace blx
