// Modbus framing for a master: RTU (CRC-16), ASCII (':' hex LRC CRLF) and
// TCP (MBAP header). Requests are built from station, function and the
// data that follows the function; replies are checked (station, function,
// exception, length, CRC/LRC, transaction id) before any byte is used.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace comm::io {

enum class ModbusFraming { Ascii, Rtu, Tcp };

std::uint16_t Crc16Modbus(const std::uint8_t* data, std::size_t length);
std::uint8_t Lrc(const std::uint8_t* data, std::size_t length);
// ASCII framing's envelope: ':', the body and its LRC as upper-case hex
// digit pairs, CR LF.
std::vector<std::uint8_t> AsciiFrame(const std::uint8_t* body, std::size_t length);
// The bytes of that many hex digit pairs (either case) into out; false at a
// character that is no hex digit.
bool HexPairsToBytes(const std::uint8_t* digits, std::size_t pairs, std::uint8_t* out);

// What a reply must look like to answer the last request.
struct ModbusExpectation {
  int station = 0;
  int function = 0;
  int dataBytes = -1;  // exact byte count of a read reply; -1 when the request does not tell
  std::uint16_t transactionId = 0;
};

struct ModbusReply {
  int function = 0;
  int exceptionCode = 0;           // non-zero: the slave refused the request
  std::vector<std::uint8_t> data;  // after the byte count, or the fixed echo
};

// Foreign: a whole, intact reply that answers another request (another
// transaction, station, function or read size), as a reply that came after
// its request gave up does; *consumed says where it ends.
enum class DecodeStatus { Complete, Incomplete, Invalid, Foreign };

// Request frames. data may be null when length is 0.
std::vector<std::uint8_t> BuildRequest(ModbusFraming framing, int station, int function,
                                       const std::uint8_t* data, std::size_t length,
                                       std::uint16_t transactionId);
// The expectation of a request (byte counts for functions 1 to 4).
ModbusExpectation ExpectationFor(int station, int function, const std::uint8_t* data,
                                 std::size_t length, std::uint16_t transactionId);

// Decodes a reply from the bytes received so far. Incomplete asks for more
// bytes; Invalid and Foreign set *error. *consumed gets the frame length
// when Complete or Foreign.
DecodeStatus DecodeReply(ModbusFraming framing, const std::uint8_t* bytes, std::size_t length,
                         const ModbusExpectation& expect, ModbusReply* reply, std::string* error,
                         std::size_t* consumed = nullptr);

// Length of a reply PDU (function byte included) whose first bytes are
// given; 0 while too few bytes are there to tell.
std::size_t ReplyPduLength(const std::uint8_t* pdu, std::size_t available);

}  // namespace comm::io
