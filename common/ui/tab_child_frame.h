// A child window of a tabbed main window. The toolkit's tabbed child frame
// is a top-level window class drawn inside its parent; on GTK its realize
// handler takes the child's own widget for a top-level window and prints an
// invalid cast ("wxPizza" to "GtkWindow") and a failed assertion
// (gtk_window_get_has_resize_grip) for every child window opened. What that
// handler adds for a real top-level window (decorations, icons, the resize
// grip) means nothing for a child, so the child keeps the plain window's.
#pragma once

#include <wx/window.h>

namespace qrv {

template <typename Base>
class TabChildFrame : public Base {
 public:
  using Base::Base;
#ifdef __WXGTK__
  void GTKHandleRealized() override { wxWindow::GTKHandleRealized(); }
#endif
};

}  // namespace qrv
