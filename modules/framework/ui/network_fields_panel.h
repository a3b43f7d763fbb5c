// The window side of fw::NetworkFields: the name row and the "Network
// Setup" group of a remote module's Basic page (IP configuration, the
// address with Refresh, netmask, gateway), their handlers and values. The
// module's panel adds its own rows and groups.
#pragma once

#include <vector>

#include "modules/framework/ui/settings_page_panel.h"
#include "modules/framework/core/pages/network_fields_page.h"

class wxBoxSizer;
class wxChoice;
class wxFlexGridSizer;
class wxStaticBoxSizer;

namespace fw::ui {

// The module's address edit with Refresh beside it: a host address of
// classes A to C, the middle fields up to 254, the last one 1 to 254.
wxBoxSizer* NewAddressWithRefresh(wxWindow* parent, int addressId, int refreshId);

class NetworkFieldsPanel : public SettingsPagePanel {
 public:
  NetworkFieldsPanel(wxWindow* parent, SettingsPage& page, NetworkFields& fields,
                     PropertySheet& sheet);

 protected:
  struct NetworkSetup {
    wxBoxSizer* nameRow = nullptr;
    wxStaticBoxSizer* group = nullptr;
    wxWindow* box = nullptr;  // the parent of the group's controls
    wxFlexGridSizer* grid = nullptr;  // label and control, two columns
    wxChoice* ipConfig = nullptr;  // empty: the module fills it
  };
  NetworkSetup CreateNetworkSetup(const char* nameLabel, int nameMaxChars);
  void BindNetworkHandlers();

  // The network values; a derived panel moves its own after these.
  void ValuesToControls() override;
  bool ControlsToValues() override;

 private:
  // Every network control and the page's value it shows.
  std::vector<qrv::BoundValue> NetworkValues();

  NetworkFields& m_fields;
};

}  // namespace fw::ui
