// The host's string table: texts keyed by their resource string ids.
// Every lookup goes through HostString so that a language bundle can replace
// the English texts in one place.
#pragma once

#include <memory>
#include <string>

#include "common/core/text/string_table.h"

namespace qrv::host {

enum HostStringId : int {
  IDS_PROCESSING = 501,        // the search's progress window title
  IDS_MODULE_SEARCHING = 502,  // its text
  IDS_CANNOT_OPEN_LINK = 503,
  IDS_DEVICE_NOT_FOUND = 504,
  IDS_NETWORK_TYPE = 509,
  IDS_ETHERNET = 510,
  IDS_COMMUNICATION_CARD = 512,
  IDS_BLX = 513,
  IDS_TIME = 506,
  IDS_DESCRIPTION = 507,
  IDS_PANE_LINK_TYPE = 15000,
  IDS_PANE_LINK_TARGET = 15001,
  IDS_APP_NAME = 57344,
};

// The text of a string id: the override's text when an override knows it,
// else the built-in English text, else an empty string.
std::string HostString(int id);

// A language bundle installs its string table here; an id it lacks falls
// back to English. Empty: English only.
using HostStringOverride = std::shared_ptr<const StringTable>;
void SetHostStringOverride(HostStringOverride translation);

}  // namespace qrv::host
