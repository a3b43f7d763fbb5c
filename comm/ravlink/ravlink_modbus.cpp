// CRavlink: Modbus requests and replies, control-register transfers, CRC.
#include <cstring>
#include <mutex>
#include <vector>

#include "comm/io/log.h"
#include "comm/io/modbus_frame.h"
#include "comm/io/reply_wait.h"
#include "comm/ravlink/process_state.h"

namespace {

using comm::ravlink::State;
namespace io = comm::io;

// The Modbus mode matters on serial lines only, where each value other than kModbusAscii means
// RTU.
io::ModbusFraming FramingFor(int linkType, int modbusMode) {
  if (linkType != 0) return io::ModbusFraming::Tcp;
  return modbusMode == CRavlink::kModbusAscii ? io::ModbusFraming::Ascii : io::ModbusFraming::Rtu;
}

// Each entry has its own ModbusMaster, and the one that sends the request also reads the reply.
// The reply must therefore be fetched with the same link type and handle.
int SendModbus(int linkType, int handle, int station, int function, const std::uint8_t* data, int length) {
  auto& state = State();
  std::lock_guard lock(state.mutex);
  io::ByteLink* link = comm::ravlink::LinkOf(state, linkType, handle);
  io::ModbusMaster* master = comm::ravlink::ModbusOf(state, linkType, handle);
  if (!link || !master) return -1;
  return master->SendRequest(*link, FramingFor(linkType, state.settings.modbusMode), station, function, data,
                             length);
}

// replyWait as the caller passed it (its own: the library's reply time-out).
int ReceiveModbus(int linkType, int handle, io::ReplyWait replyWait, io::ModbusReply* reply) {
  auto& state = State();
  // Held through the whole reply wait, so calls from other threads that need the shared state
  // block until the reply or the time-out.
  std::lock_guard lock(state.mutex);
  io::ByteLink* link = comm::ravlink::LinkOf(state, linkType, handle);
  io::ModbusMaster* master = comm::ravlink::ModbusOf(state, linkType, handle);
  if (!link || !master) return -1;
  std::string error;
  int n = master->ReadReply(*link, replyWait.LengthMs(io::ModbusReplyTimeoutMs()), reply, &error);
  if (n < 0) io::Log("Modbus: " + error);
  return n;
}

}  // namespace

int CRavlink::Request(int linkType, int handle, int station, int function, const unsigned char* data,
                      int length) {
  return SendModbus(linkType, handle, station, function, data, length);
}

int CRavlink::Response(int linkType, int handle, int* length, int* function, unsigned char* buffer,
                       io::ReplyWait replyWait) {
  io::ModbusReply reply;
  int n = ReceiveModbus(linkType, handle, replyWait, &reply);
  // Set before the error check, so after a failure the caller gets whatever function code the
  // reply object holds.
  if (function) *function = reply.function;
  if (n < 0) {
    if (length) *length = 0;
    return -1;
  }
  n = io::CopyReplyData(reply, buffer);
  if (length) *length = n;
  return n;
}

int CRavlink::RequestKestoCR(int linkType, int handle, int station, int unit, int function, int position,
                             int controlRegister, int wordCount, const unsigned char* data) {
  // unit, position, register, count, then the words of a write.
  constexpr int kMaxWords = 120;
  // With 120 words the data is 7 + 240 = 247 bytes, which together with the function code stays
  // within the 253 bytes of a Modbus PDU.
  if (wordCount < 0 || wordCount > kMaxWords) return -1;
  // Two-byte fields go high byte first: register 300 (0x012C) becomes 0x01, 0x2C. The casts keep
  // only the low 16 bits, and the low 8 of unit.
  std::vector<std::uint8_t> pdu = {static_cast<std::uint8_t>(unit),
                                   static_cast<std::uint8_t>(position >> 8), static_cast<std::uint8_t>(position),
                                   static_cast<std::uint8_t>(controlRegister >> 8),
                                   static_cast<std::uint8_t>(controlRegister),
                                   static_cast<std::uint8_t>(wordCount >> 8), static_cast<std::uint8_t>(wordCount)};
  // For a write, data must hold 2 * wordCount bytes. A null pointer sends the seven header bytes
  // alone.
  if (data) pdu.insert(pdu.end(), data, data + 2 * wordCount);
  return SendModbus(linkType, handle, station, function, pdu.data(), static_cast<int>(pdu.size()));
}

int CRavlink::ResponseKestoCR(int linkType, int handle, int* status, unsigned char* buffer,
                              io::ReplyWait replyWait) {
  io::ModbusReply reply;
  int n = ReceiveModbus(linkType, handle, replyWait, &reply);
  // Zero counts as failure too, since a status byte must be there before data[0] is read. A reply
  // with only the status succeeds and returns 0.
  if (n < 1) {
    if (status) *status = 0;
    return -1;
  }
  // The reply's first data byte is the controller's status, the rest its payload.
  if (status) *status = reply.data[0];
  std::size_t payload = reply.data.size() - 1;
  if (buffer && payload) std::memcpy(buffer, reply.data.data() + 1, payload);
  return static_cast<int>(payload);
}

unsigned short CRavlink::GetCRC16(const unsigned char* data, int length) const {
  // 0xFFFF is the start value of the Modbus CRC, so empty input gives the CRC of no bytes.
  if (!data || length <= 0) return 0xFFFF;
  return io::Crc16Modbus(data, static_cast<std::size_t>(length));
}

// The buffer needs room for two bytes beyond length. The CRC goes low byte first, as Modbus RTU
// sends it: 0x1234 is stored as 0x34, 0x12.
int CRavlink::InsertCRC(unsigned char* data, int length) const {
  if (!data || length < 0) return -1;
  unsigned short crc = GetCRC16(data, length);
  data[length] = static_cast<unsigned char>(crc & 0xFF);
  data[length + 1] = static_cast<unsigned char>(crc >> 8);
  return length + 2;
}
