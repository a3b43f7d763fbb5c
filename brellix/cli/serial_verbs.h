// blxcli's serial setup verbs, on the link settings' COM port:
//
//   serial scan                 (prints "found 19200 10" or "not found")
//   serial speed BAUD FORMAT    (prints "result 1" or "result 0")
#pragma once

#include <functional>
#include <memory>
#include <string>

namespace blx {

class CBrellixDoc;

class SerialVerbs {
 public:
  using NextArg = std::function<std::string(const char* what)>;
  SerialVerbs(CBrellixDoc& doc, NextArg next);
  ~SerialVerbs();

  // False when the setup failed or found nothing.
  bool Serial();

 private:
  struct State;
  CBrellixDoc& m_doc;
  NextArg m_next;
  std::unique_ptr<State> m_state;
};

}  // namespace blx
