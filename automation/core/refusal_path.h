// The user's ways back to a field whose text a box refused as it lost the
// focus, without a window. A user who met such a box goes on around the
// field: leaves it again for another field (the focus is back in it after
// the box), tries each item of the drop-down beside it (the register or
// unit the value is read under), retyping the refused text each time and
// leaving the field twice more where it is refused again (an item that
// takes it stores it: the next may refuse it and put it back); then puts
// that drop-down back, retypes the text and leaves the field again and
// again. A refusal that puts back a value its own check
// refuses comes back at each of those losses of the focus, whatever changed
// elsewhere: the box-loop oracle judges that by field.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace qrv::explore {

class RefusalPath {
 public:
  enum class Move {
    None,    // no path under way: the walk chooses
    Leave,   // the focus taken from the field: another field's own text typed again
    Pick,    // the drop-down beside the field set to item
    Retype,  // the refused text typed into the field again, the field left by Tab
  };
  struct Next {
    Move move = Move::None;
    int item = -1;  // a Pick's item
  };

  // How often a field's refusal starts a path in a program run: the walk
  // goes on elsewhere after that.
  static constexpr int kPathsPerField = 2;
  // How many of the drop-down's other items are tried at most (the next
  // ones after the item shown): a register or unit list's all.
  static constexpr int kItemsTried = 8;

  // A box refused field's text as it lost the focus; the drop-down beside
  // it holds items and shows shown (items below 2: none to try). Ignored
  // while a path is under way, or once the field had its paths.
  void Refused(const std::string& field, const std::string& text, int items, int shown);
  // The next move; boxSince: a box came up since the move before.
  Next Take(bool boxSince);
  // The field's window went, or the walk ended the path.
  void Abandon();
  bool UnderWay() const { return m_at < m_moves.size(); }
  const std::string& Field() const { return m_field; }
  const std::string& Text() const { return m_text; }

 private:
  struct Planned {
    Next next;
    bool leaveIfRefused = false;  // a retype after a pick: refused (a box), the field is left twice more
  };
  std::vector<Planned> m_moves;
  std::size_t m_at = 0;
  bool m_judgeRetype = false;
  std::string m_field, m_text;
  std::map<std::string, int> m_paths;
};

}  // namespace qrv::explore
