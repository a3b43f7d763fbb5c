/*
 * Builds the search request and checks replies: the request leaves its transaction id zero, and a
 * reply must carry zero there too.
 */
#include "host/core/search_frame.h"

#include "comm/wire/byte_order.h"
#include "comm/wire/request_header.h"
#include "comm/wire/slip.h"

namespace qrv::host {

Bytes BuildSearchRequest() {
  Bytes request(kHeaderSize, 0);
  comm::wire::PutBE16(request.data() + comm::wire::RequestHeader::kTypeOffset, kSearchTypeCode);
  comm::wire::PutBE16(request.data() + comm::wire::RequestHeader::kVersionOffset, 1);
  return request;
}

bool IsValidSearchReply(const std::uint8_t* data, std::size_t length, bool serial) {
  if (!data || length < kMinSearchReply) return false;
  if (comm::wire::GetBE32(data + comm::wire::RequestHeader::kTransactionOffset) != 0) return false;
  // The checksum is verified on serial links only; other replies pass on length and transaction
  // id.
  return !serial || comm::wire::ChecksumOk(data, length);
}

}  // namespace qrv::host
