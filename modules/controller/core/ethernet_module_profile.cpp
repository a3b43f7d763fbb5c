#include "modules/controller/core/ethernet_module_profile.h"

namespace ctl {

fw::ModuleProfile EthernetModuleProfile(const char* name, std::uint16_t typeCode) {
  fw::ModuleProfile p;
  p.name = name;
  p.typeCode = typeCode;
  // Five tries; 100 ms after a read or write, 3 s after a command, 500 ms
  // before the next try, 2 s for an Ethernet reply.
  p.timing = fw::ProtocolTiming{5, 100, 3000, 500, 2000};
  // A reply holds the header and the whole block.
  p.blocks = {fw::BlockLayout{0, 64, 100}, fw::BlockLayout{6, 72, 108}};
  p.readLists = {{0, {0, 6}}};
  p.searchMinReply = 100;
  p.searchBlock0Bytes = 64;
  p.searchPasses = 5;
  p.searchMaxRepliesPerPass = 255;
  // Every pass asks again and listens at once.
  p.searchResendsEachPass = true;
  p.searchSendPauseMs = 0;
  p.remotePort = 20006;
  p.receiveCapacity = 1024;
  return p;
}

}  // namespace ctl
