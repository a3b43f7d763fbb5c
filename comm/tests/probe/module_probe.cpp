// A stand-in for a device module: a separately built shared object with its
// own CRavlink object and its own Zentlink binding, reporting what it sees.
#include <cstdint>
#include <string>

#include "comm/library_binding.h"
#include "comm/ravlink.h"
#include "comm/tests/probe/probe_view.h"


extern "C" __attribute__((visibility("default"))) int ProbeModuleView(const char* libraryFolder, ProbeView* view) {
  comm::SetLibraryFolderForTesting(libraryFolder);
  std::string fatal;
  auto zentlink = comm::BindZentlink(comm::ZentlinkBinding::Module, &fatal);
  if (!zentlink) return -1;
  CRavlink link;
  view->ravlinkCommType = link.GetCommType();
  view->ravlinkSerialNum = link.GetSerialNum();
  view->ravlinkRemoteNet = link.GetRemoteIPAddr();
  view->zentlinkCommType = zentlink->GetCommType();
  view->zentlinkComPort = zentlink->GetCOMPortNum();
  view->zentlinkRemoteHost = zentlink->GetRemoteIPAddr();
  static unsigned char buffer[CRavlink::kSerializeCapacity];
  view->serializeLength = link.GetSerializeData(buffer);
  view->serializeFirst = buffer[0];
  comm::ReleaseLibrary(zentlink->library);
  return 0;
}
