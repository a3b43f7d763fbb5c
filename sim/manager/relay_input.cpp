/*
 * Sorts the bytes a peer has sent so far into a verdict and decoded messages. The role and the
 * buffer belong to the caller and live on between calls: the first four bytes settle the role, and
 * later calls go straight to the query or message path.
 */
#include "sim/manager/relay_input.h"

namespace qrvmanager {
namespace io = comm::io;

InputVerdict ParseClientInput(ConnectionRole& role, std::vector<std::uint8_t>& in,
                              std::size_t maxMessages, std::vector<io::ManagerMessage>* messages) {
  messages->clear();
  if (role == ConnectionRole::Unknown) {
    if (in.size() < 4) {
      // An empty buffer just waits; one to three bytes are refused early if the decoder already
      // rules them out.
      const bool bad = !in.empty() && io::DecodeManagerMessage(in.data(), in.size(), nullptr, nullptr) ==
                                          io::ManagerDecode::Invalid;
      return bad ? InputVerdict::Refused : InputVerdict::Wait;
    }
    const bool query = in[0] == 'Q' && in[1] == 'M' && in[2] == 1 && in[3] == 0x10;
    role = query ? ConnectionRole::Query : ConnectionRole::Relay;
  }
  if (role == ConnectionRole::Query) {
    if (in.size() < io::kManagerQuerySize) return InputVerdict::Wait;
    if (!io::IsPortQuery(in.data(), io::kManagerQuerySize)) return InputVerdict::Refused;
    in.erase(in.begin(), in.begin() + static_cast<long>(io::kManagerQuerySize));
    return InputVerdict::PortQuery;
  }
  std::size_t used = 0;
  InputVerdict verdict = InputVerdict::Wait;
  while (messages->size() < maxMessages) {
    io::ManagerMessage m;
    std::size_t consumed = 0;
    const auto result = io::DecodeManagerMessage(in.data() + used, in.size() - used, &m, &consumed);
    if (result == io::ManagerDecode::Invalid) {
      verdict = InputVerdict::Refused;
      break;
    }
    if (result == io::ManagerDecode::Incomplete) break;
    used += consumed;
    messages->push_back(std::move(m));
    verdict = InputVerdict::Messages;
  }
  // Erasing once after the loop also covers the Refused case, and leaves a partial message at the
  // front for the next call to complete.
  in.erase(in.begin(), in.begin() + static_cast<long>(used));
  return verdict;
}

}  // namespace qrvmanager
