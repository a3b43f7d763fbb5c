/*
 * Builds Modbus requests and decodes their replies in RTU, ASCII and TCP framing. The framings
 * differ only in their envelope; the PDU inside, function code and data, is built by Pdu and
 * judged by CheckPdu for all three. A caller makes the request with BuildRequest and the matching
 * ExpectationFor from the same arguments, then hands the bytes received so far to DecodeReply
 * until it stops answering Incomplete. Invalid means damaged or malformed bytes or, over TCP, a
 * wrong unit; Foreign means a well-formed envelope that answers something else.
 */
#include "comm/io/modbus_frame.h"

#include <cstdio>

namespace comm::io {
namespace {

// With the unit byte this gives 254, the upper bound DecodeReply puts on the MBAP length.
constexpr std::size_t kMaxPdu = 253;
bool IsFixedEchoFunction(int function) {
  // Write single coil/register, write multiple coils/registers, diagnostics,
  // comm event counter: a fixed four-byte answer.
  return function == 5 || function == 6 || function == 15 || function == 16 || function == 8 ||
         function == 11;
}

// Null data or length 0 gives a PDU of the function code alone.
std::vector<std::uint8_t> Pdu(int function, const std::uint8_t* data, std::size_t length) {
  std::vector<std::uint8_t> pdu;
  pdu.reserve(length + 1);
  pdu.push_back(static_cast<std::uint8_t>(function));
  if (data && length) pdu.insert(pdu.end(), data, data + length);
  return pdu;
}

// Checks a complete PDU against the expectation and fills the reply.
DecodeStatus CheckPdu(const std::uint8_t* pdu, std::size_t length, const ModbusExpectation& expect,
                      ModbusReply* reply, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return DecodeStatus::Invalid;
  };
  auto foreign = [&](const std::string& why) {
    if (error) *error = why;
    return DecodeStatus::Foreign;
  };
  // The caller guarantees at least one byte and a reply pointer that is not null; error may be
  // null.
  int function = pdu[0];
  // The top bit is masked because an exception sets it: 0x83 is still an answer to function 3.
  if ((function & 0x7F) != (expect.function & 0x7F)) {
    return foreign("reply function " + std::to_string(function) + " does not answer function " +
                   std::to_string(expect.function));
  }
  ModbusReply r;
  r.function = function;
  if (function & 0x80) {
    // An exception is the function byte and one code. It still returns Complete, so the caller has
    // to look at exceptionCode.
    if (length != 2) return fail("malformed exception reply");
    r.exceptionCode = pdu[1];
    *reply = std::move(r);
    return DecodeStatus::Complete;
  }
  if (IsFixedEchoFunction(function)) {
    if (length != 5) return fail("reply length does not fit the function");
    r.data.assign(pdu + 1, pdu + 5);
  } else {
    // Function byte, count byte, then the data: a count of 20 needs a PDU of 22 bytes.
    if (length < 2 || length != 2u + pdu[1]) return fail("reply byte count does not fit the frame");
    // A sound reply with another byte count is taken for the answer to an earlier request, hence
    // Foreign. A negative dataBytes turns the test off.
    if (expect.dataBytes >= 0 && pdu[1] != expect.dataBytes) {
      return foreign("reply carries " + std::to_string(pdu[1]) + " data bytes, " +
                  std::to_string(expect.dataBytes) + " were asked for");
    }
    r.data.assign(pdu + 2, pdu + length);
  }
  *reply = std::move(r);
  return DecodeStatus::Complete;
}

}  // namespace

// Bitwise CRC with the polynomial in reflected form, lowest bit first. The text "123456789" gives
// 0x4B37, and the frames carry it as 37 4B.
std::uint16_t Crc16Modbus(const std::uint8_t* data, std::size_t length) {
  std::uint16_t crc = 0xFFFF;
  for (std::size_t i = 0; i < length; ++i) {
    crc ^= data[i];
    for (int b = 0; b < 8; ++b) crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001) : crc >> 1;
  }
  return crc;
}

// Two's complement of the byte sum, so data and LRC add up to 0 modulo 256: 01 03 00 00 00 0A sums
// to 0E and gives F2.
std::uint8_t Lrc(const std::uint8_t* data, std::size_t length) {
  std::uint8_t sum = 0;
  for (std::size_t i = 0; i < length; ++i) sum = static_cast<std::uint8_t>(sum + data[i]);
  return static_cast<std::uint8_t>(-sum);
}

std::vector<std::uint8_t> AsciiFrame(const std::uint8_t* body, std::size_t length) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::vector<std::uint8_t> frame;
  // Two digits per byte, plus five for the colon, the two LRC digits, CR and LF.
  frame.reserve(2 * length + 5);
  frame.push_back(':');
  auto hex = [&](std::uint8_t b) {
    frame.push_back(static_cast<std::uint8_t>(kHex[b >> 4]));
    frame.push_back(static_cast<std::uint8_t>(kHex[b & 0x0F]));
  };
  for (std::size_t i = 0; i < length; ++i) hex(body[i]);
  hex(Lrc(body, length));
  frame.push_back('\r');
  frame.push_back('\n');
  return frame;
}

// The caller provides 2 * pairs digits and room for pairs bytes. After false, out may already hold
// the pairs before the bad one.
bool HexPairsToBytes(const std::uint8_t* digits, std::size_t pairs, std::uint8_t* out) {
  auto value = [](std::uint8_t c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  for (std::size_t i = 0; i < pairs; ++i) {
    const int hi = value(digits[2 * i]);
    const int lo = value(digits[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    out[i] = static_cast<std::uint8_t>((hi << 4) | lo);
  }
  return true;
}

// Tells from the first bytes how long the whole PDU will be, which is how an RTU reply finds its
// end without timing. 0 means too few bytes to tell; the result may exceed available, so the
// caller still has to compare.
std::size_t ReplyPduLength(const std::uint8_t* pdu, std::size_t available) {
  if (available < 1) return 0;
  int function = pdu[0];
  if (function & 0x80) return 2;
  if (IsFixedEchoFunction(function)) return 5;
  if (available < 2) return 0;
  return 2u + pdu[1];
}

std::vector<std::uint8_t> BuildRequest(ModbusFraming framing, int station, int function,
                                       const std::uint8_t* data, std::size_t length,
                                       std::uint16_t transactionId) {
  std::vector<std::uint8_t> pdu = Pdu(function, data, length);
  std::vector<std::uint8_t> frame;
  switch (framing) {
    case ModbusFraming::Rtu: {
      frame.push_back(static_cast<std::uint8_t>(station));
      frame.insert(frame.end(), pdu.begin(), pdu.end());
      // The CRC covers station and PDU: reading ten registers from station 1 gives 01 03 00 00 00
      // 0A and then C5 CD.
      std::uint16_t crc = Crc16Modbus(frame.data(), frame.size());
      frame.push_back(static_cast<std::uint8_t>(crc & 0xFF));
      frame.push_back(static_cast<std::uint8_t>(crc >> 8));
      break;
    }
    case ModbusFraming::Ascii: {
      std::vector<std::uint8_t> body;
      body.push_back(static_cast<std::uint8_t>(station));
      body.insert(body.end(), pdu.begin(), pdu.end());
      frame = AsciiFrame(body.data(), body.size());
      break;
    }
    case ModbusFraming::Tcp: {
      // The MBAP length counts the unit byte and the PDU, not the six bytes before them: a PDU of
      // 5 bytes gives 6. There is no checksum in this framing.
      std::size_t following = pdu.size() + 1;
      frame = {static_cast<std::uint8_t>(transactionId >> 8),
               static_cast<std::uint8_t>(transactionId & 0xFF),
               0,
               0,
               static_cast<std::uint8_t>(following >> 8),
               static_cast<std::uint8_t>(following & 0xFF),
               static_cast<std::uint8_t>(station)};
      frame.insert(frame.end(), pdu.begin(), pdu.end());
      break;
    }
  }
  return frame;
}

ModbusExpectation ExpectationFor(int station, int function, const std::uint8_t* data,
                                 std::size_t length, std::uint16_t transactionId) {
  ModbusExpectation e;
  e.station = station;
  e.function = function;
  e.transactionId = transactionId;
  if (data && length >= 4) {
    // Bytes 2 and 3 of a read request hold the quantity. Ten registers make 20 data bytes; ten
    // coils make (10 + 7) / 8 = 2, the last byte partly filled.
    int quantity = (data[2] << 8) | data[3];
    if (function == 3 || function == 4) e.dataBytes = quantity * 2;
    if (function == 1 || function == 2) e.dataBytes = (quantity + 7) / 8;
    // A count above 252 switches the check off instead of demanding a reply of that size.
    if (e.dataBytes > 252) e.dataBytes = -1;
  }
  return e;
}

DecodeStatus DecodeReply(ModbusFraming framing, const std::uint8_t* bytes, std::size_t length,
                         const ModbusExpectation& expect, ModbusReply* reply, std::string* error,
                         std::size_t* consumed) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return DecodeStatus::Invalid;
  };
  auto foreign = [&](const std::string& why) {
    if (error) *error = why;
    return DecodeStatus::Foreign;
  };
  // Station 0 asks whoever listens; the answer then carries the device's own address.
  auto stationMatches = [&](int station) { return expect.station == 0 || station == expect.station; };
  switch (framing) {
    case ModbusFraming::Rtu: {
      if (length < 2) return DecodeStatus::Incomplete;
      std::size_t pduLength = ReplyPduLength(bytes + 1, length - 1);
      if (pduLength == 0) return DecodeStatus::Incomplete;
      // Station, PDU and two CRC bytes: a reply with ten registers has 1 + 22 + 2 = 25 bytes.
      std::size_t total = 1 + pduLength + 2;
      if (length < total) return DecodeStatus::Incomplete;
      std::uint16_t crc = Crc16Modbus(bytes, total - 2);
      if (bytes[total - 2] != (crc & 0xFF) || bytes[total - 1] != (crc >> 8)) return fail("reply CRC mismatch");
      // Set before the station and PDU checks, so that the caller can step over a Foreign frame
      // and look for its own reply behind it.
      if (consumed) *consumed = total;
      if (!stationMatches(bytes[0])) return foreign("reply from station " + std::to_string(bytes[0]));
      return CheckPdu(bytes + 1, pduLength, expect, reply, error);
    }
    case ModbusFraming::Ascii: {
      std::size_t start = 0;
      while (start < length && bytes[start] != ':') ++start;
      if (start == length) return length > 600 ? fail("no ASCII frame start") : DecodeStatus::Incomplete;
      std::size_t end = start + 1;
      while (end < length && bytes[end] != '\n') ++end;
      if (end == length) return (length - start) > 520 ? fail("ASCII frame too long") : DecodeStatus::Incomplete;
      if (end < start + 2 || bytes[end - 1] != '\r') return fail("ASCII frame not ended by CRLF");
      std::size_t digits = end - 1 - (start + 1);
      // Six digits are the least: station, function and LRC.
      if (digits % 2 != 0 || digits < 6) return fail("malformed ASCII frame");
      std::vector<std::uint8_t> body(digits / 2);
      if (!HexPairsToBytes(bytes + start + 1, body.size(), body.data())) return fail("non-hex character in ASCII frame");
      if (Lrc(body.data(), body.size() - 1) != body.back()) return fail("reply LRC mismatch");
      std::size_t pduLength = body.size() - 2;
      // The line feed already gave the length here, so the PDU's own length serves as a
      // cross-check. A result of 0, too short to tell, fails it as well.
      if (ReplyPduLength(body.data() + 1, pduLength) != pduLength) return fail("ASCII reply length does not fit the function");
      if (consumed) *consumed = end + 1;
      if (!stationMatches(body[0])) return foreign("reply from station " + std::to_string(body[0]));
      return CheckPdu(body.data() + 1, pduLength, expect, reply, error);
    }
    case ModbusFraming::Tcp: {
      // Seven MBAP bytes and the function code, so the reads below stay inside the buffer.
      if (length < 8) return DecodeStatus::Incomplete;
      std::size_t following = (bytes[4] << 8) | bytes[5];
      if (bytes[2] != 0 || bytes[3] != 0) return fail("reply protocol id is not Modbus");
      // At least unit and function. The bound also keeps a bad length from making the caller wait
      // for bytes that never come.
      if (following < 2 || following > kMaxPdu + 1) return fail("reply MBAP length out of range");
      if (length < 6 + following) return DecodeStatus::Incomplete;
      std::uint16_t tid = static_cast<std::uint16_t>((bytes[0] << 8) | bytes[1]);
      if (consumed) *consumed = 6 + following;
      // Compared before unit and PDU, so a late reply to an earlier request is Foreign whatever it
      // carries.
      if (tid != expect.transactionId) return foreign("reply transaction id " + std::to_string(tid) + " does not match");
      if (!stationMatches(bytes[6])) return fail("reply from unit " + std::to_string(bytes[6]));
      std::size_t pduLength = following - 1;
      if (ReplyPduLength(bytes + 7, pduLength) != pduLength) return fail("reply length does not fit the function");
      return CheckPdu(bytes + 7, pduLength, expect, reply, error);
    }
  }
  // Reached only with a framing value outside the cases, since each of them returns.
  return fail("unknown framing");
}

}  // namespace comm::io
