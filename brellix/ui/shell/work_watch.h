// What holds the projects at the moment: a modal dialog (an editor, a
// transfer dialog, a message box, a file dialog) or a project command with
// its transfer. While one runs, no project window may go away under it:
// the dialog or the transfer still works on the project's document. The
// dialogs are those of the process's one order of modal loops.
#pragma once

#include "common/ui/modal_loop_order.h"

namespace blxui {

class WorkWatch {
 public:
  WorkWatch() = default;
  WorkWatch(const WorkWatch&) = delete;
  WorkWatch& operator=(const WorkWatch&) = delete;

  bool Busy() const { return !qrv::ModalLoopOrder::Instance().Loops().empty() || m_commands > 0; }

  // A project command for as long as it runs.
  class Command {
   public:
    explicit Command(WorkWatch& watch) : m_watch(watch) { ++m_watch.m_commands; }
    ~Command() { --m_watch.m_commands; }
    Command(const Command&) = delete;
    Command& operator=(const Command&) = delete;

   private:
    WorkWatch& m_watch;
  };

 private:
  int m_commands = 0;
};

}  // namespace blxui
