/*
 * Builds a block 0 image from edited values together with the mask of fields that need writing,
 * and rereads block 0 on request. StoreNetworkFields compares the addresses and the IP
 * configuration with the node's stored bytes but writes only into the caller's block.
 * RefreshBlock0 works through the document's protocol: open, request, wait, receive, close.
 */
#include "modules/framework/core/pages/network_settings.h"

#include <algorithm>
#include <cstring>

#include "modules/framework/core/document/block_text.h"
#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/module_document_core.h"

namespace fw {

namespace {
// Block 0 beyond the name and address every module's record has.
constexpr std::size_t kNameMaxChars = 31, kBlock0NetmaskOffset = 40, kBlock0GatewayOffset = 44,
                      kBlock0IpConfigOffset = 58, kNetworkFieldBytes = 60;
constexpr int kRefreshReplyWaitMs = 200;
}  // namespace

std::uint32_t StoreNetworkFields(const NetworkValues& v, std::span<const std::uint8_t> stored,
                                 std::span<std::uint8_t> block, std::uint32_t mask) {
  // 60 bytes just cover the last field, two bytes at offset 58. With less, nothing is written and
  // the mask comes back unchanged.
  if (stored.size() < kNetworkFieldBytes || block.size() < kNetworkFieldBytes) return mask;
  if (v.name.empty()) mask &= ~network_bits::kName;
  // The name is not compared with the stored one and goes in whatever the mask says.
  PutBlockText(&block[kBlock0NameOffset], kBlock0NameSize, v.name.substr(0, kNameMaxChars));
  if (mask & network_bits::kIpConfig) {
    // With DHCP stored and chosen again, mask 0x72000000 becomes 0x70000000 here, and the address
    // comparisons below decide the rest.
    if (v.ipConfig == GetBE16(&stored[kBlock0IpConfigOffset]))
      mask &= ~network_bits::kIpConfig;
    else
      PutBE16(&block[kBlock0IpConfigOffset], static_cast<std::uint16_t>(v.ipConfig));
  }
  // A value set back to what the device holds is no change.
  const auto put32 = [&](std::uint32_t bit, std::size_t offset, std::uint32_t value) {
    if (!(mask & bit)) return;
    if (value == GetBE32(&stored[offset]))
      mask &= ~bit;
    else
      PutBE32(&block[offset], value);
  };
  put32(network_bits::kIp, kBlock0IpOffset, v.ip);
  put32(network_bits::kNetmask, kBlock0NetmaskOffset, v.netmask);
  put32(network_bits::kGateway, kBlock0GatewayOffset, v.gateway);
  return mask;
}

bool RefreshBlock0(ModuleDocumentCore& doc) {
  ModuleConfigProtocol& protocol = doc.Protocol();
  if (!protocol.OpenDeviceLink()) return false;
  // A failed send skips the wait but must still reach the close below.
  if (protocol.BuildAndSendRequest(kCmdRead, 0) >= 1) {
    doc.PagePacer().SleepMs(kRefreshReplyWaitMs);
    protocol.ReceiveReply(kCmdRead, 0);
  }
  protocol.CloseDeviceLink();
  return true;
}

}  // namespace fw
