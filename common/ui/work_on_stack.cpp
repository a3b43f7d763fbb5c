#include "common/ui/work_on_stack.h"

namespace qrv {

namespace {

// The window thread's only: work off it serves no windows.
int g_serving = 0;

}  // namespace

WorkServesWindows::WorkServesWindows() { ++g_serving; }

WorkServesWindows::~WorkServesWindows() { --g_serving; }

bool WorkOnStack() { return g_serving > 0; }

}  // namespace qrv
