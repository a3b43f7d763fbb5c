/*
 * Looks up texts by id, with a replaceable translation in front of a built-in English table.
 * HostString hands both to TranslatedText on each call, so a table installed by
 * SetHostStringOverride takes effect from the next lookup; texts fetched earlier stay as they
 * were.
 */
#include "host/core/host_strings.h"

namespace qrv::host {
namespace {

// Built on first use, so a lookup made while other static objects are being initialised still
// finds it ready. Ids without a name in HostStringId are entered as plain numbers.
const StringTable& EnglishTable() {
  static const StringTable table = {
      {IDS_TIME, "Time"},
      {IDS_DESCRIPTION, "Description"},
      {IDS_NETWORK_TYPE, "Network Type"},
      {IDS_ETHERNET, "Ethernet"},
      {IDS_COMMUNICATION_CARD, "Communication Card"},
      {IDS_BLX, "BLX"},
      {IDS_PANE_LINK_TYPE, "Ethernet    "},
      {IDS_PANE_LINK_TARGET, "255.255.255.255    "},
      {IDS_APP_NAME, "Quorvin"},
      {500, "Please restart Quorvin to enable the language setting."},
      {IDS_PROCESSING, "Processing..."},
      {IDS_MODULE_SEARCHING, "\nModule Searching..."},
      {IDS_CANNOT_OPEN_LINK, "Cannot open the specified communication!"},
      {IDS_DEVICE_NOT_FOUND, "Device not found! Please check the device connection."},
      {514, "Save changes to file?"},
      // Tooltips of the toolbar buttons, under their commands' ids.
      {15350, "New"},
      {15351, "Open"},
      {15352, "Save"},
      {57607, "Print"},
      {57609, "Print Preview"},
      {15152, "Refresh"},
      {15300, "Communication Setting"},
      {15250, "Search"},
      {15251, "IP Search"},
      {15255, "Domvex"},
      {15256, "Quellaro"},
      {15257, "Fendrix"},
      {15258, "Kolbrane"},
      {15259, "Pexmu Rade"},
      {15260, "Brellix"},
      {57650, "Cascade"},
      {57651, "Tile"},
      {15150, "Workspace"},
      {15151, "Output"},
      {516, "The file is invalid! The project file has been modified!"},
  };
  return table;
}

// The one place that holds the override, shared by HostString and SetHostStringOverride. The
// shared pointer keeps the installed table alive until it is replaced or cleared.
HostStringOverride& TranslationOverride() {
  static HostStringOverride translation;
  return translation;
}

}  // namespace

std::string HostString(int id) { return TranslatedText(TranslationOverride().get(), EnglishTable(), id); }

void SetHostStringOverride(HostStringOverride translation) { TranslationOverride() = std::move(translation); }

}  // namespace qrv::host
