// Command, bar and control ids of the host's windows.
#pragma once

#include <wx/defs.h>

#include "common/ui/frame_menu.h"

namespace qrv::host {

enum HostCommandId : int {
  ID_TREE_CONFIGURE = 15051,
  ID_VIEW_WORKSPACE = 15150,
  ID_VIEW_OUTPUT = 15151,
  ID_EDIT_REFRESH = 15152,
  ID_COMM_SEARCH = 15250,
  ID_COMM_IP_SEARCH = 15251,
  ID_APP_TOOL_FIRST = 15255,   // sibling tools 15255-15260
  ID_APP_TOOL_LAST = 15260,
  ID_TOOLS_COMM_SETTING = 15300,
  ID_TOOLS_LANGUAGE = 15302,
  ID_FILE_NEW_PROJECT = 15350,
  ID_FILE_OPEN_PROJECT = 15351,
  ID_FILE_SAVE_PROJECT = 15352,
  ID_FILE_SAVE_PROJECT_AS = 15353,
  ID_HELP_MANUAL = 15400,
  ID_HELP_REVISION_HISTORY = 15401,
  ID_PANE_LINK_TYPE = 15000,
  ID_PANE_LINK_TARGET = 15001,
  ID_BAR_STANDARD = 10701,
  ID_BAR_EDIT = 10702,
  ID_BAR_COMMUNICATION = 10703,
  ID_BAR_APPLICATION = 10704,
  ID_BAR_WINDOW = 10705,
  ID_OUTPUT_LIST = 11000,
  ID_DEVICE_TREE = 11001,
  ID_CONFIGURE_TREE = 11300,
  // The framework's own commands (57600 and up in the original numbering)
  // lie above wx's id range, so they use wx's stock ids. Exit does not:
  // under the stock id the toolkit would show and obey Ctrl+Q, a key the
  // menus do not have.
  ID_APP_ABOUT = wxID_ABOUT,
  ID_APP_EXIT = qrv::ID_MENU_EXIT,
  ID_WINDOW_CASCADE = wxID_MDI_WINDOW_CASCADE,
  ID_WINDOW_TILE = wxID_MDI_WINDOW_TILE_HORZ,
  ID_FILE_PRINT = wxID_PRINT,
  ID_FILE_PRINT_PREVIEW = wxID_PREVIEW,
  ID_VIEW_STATUS_BAR = wxID_HIGHEST + 1,
};

}  // namespace qrv::host
