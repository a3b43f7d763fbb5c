// CRavlink: the communication class every program and module links.
//
// The link settings, the open links and the serialize buffer live once per
// process inside libRavlink.so: every CRavlink object is a view on that
// state, so what the host sets through its object a module reads through
// its own. Handles are COM port numbers (serial) or connection numbers
// (sockets, manager link). Results follow the library's convention: a count
// or a handle on success, 0 or a negative value on failure.
//
// Byte orders: SetRemoteIPAddr/SetHostIPAddr take network order and
// GetRemoteIPAddr/GetHostIPAddr give it back unchanged; OpenSocket and
// SendCommMan take host order; OpenModbusTCPSocket takes network order.
#pragma once

#include <cstdint>

#include "comm/io/reply_wait.h"

#if defined(__GNUC__)
#define RAVLINK_API __attribute__((visibility("default")))
#else
#define RAVLINK_API
#endif

// Line settings of an open serial port (the Windows DCB's useful part).
// parity: 0 none, 1 odd, 2 even; stopBits: 1 or 2.
struct RAVLINK_API RavlinkLineSettings {
  int baudRate = 9600;
  int dataBits = 8;
  int parity = 0;
  int stopBits = 1;
};

class RAVLINK_API CRavlink {
 public:
  static constexpr int kSerializeCapacity = 10240;
  static constexpr int kCommTypeSerial = 0;
  static constexpr int kCommTypeEthernet = 1;
  static constexpr int kCommTypeManager = 2;
  static constexpr int kSocketTcp = 1;
  static constexpr int kSocketUdp = 2;
  static constexpr int kModbusAscii = 1;
  static constexpr int kModbusRtu = 2;
  static constexpr int kManagerDelivered = 0x100;

  CRavlink();
  ~CRavlink();
  CRavlink(const CRavlink&) = delete;
  CRavlink& operator=(const CRavlink&) = delete;

  // Process-wide link settings.
  void SetCommType(int type);
  int GetCommType() const;
  void SetSerialNum(int port);
  int GetSerialNum() const;
  void SetStationAddr(int station);
  int GetStationAddr() const;
  void SetModbusMode(int mode);  // 1 ASCII, 2 RTU
  int GetModbusMode() const;
  void SetSerialBaudrate(int baud);
  int GetSerialBaudrate() const;
  void SetSerialParams(int dataBits, int parity, int stopBits);
  void GetSerialParams(int* dataBits, int* parity, int* stopBits) const;
  // Format code 0-11: 7E1 7E2 7O1 7O2 7N1 7N2 8E1 8E2 8O1 8O2 8N1 8N2;
  // -1 for a combination outside that list. stopBits 0 counts as 1.
  int GetSerialFormat(int dataBits, int parity, int stopBits) const;
  void SetTalvexPort(int port);
  int GetTalvexPort() const;
  void SetRemoteIPAddr(std::uint32_t addrNetworkOrder);  // 0xFFFFFFFF broadcast
  std::uint32_t GetRemoteIPAddr() const;                 // network order
  void SetHostIPAddr(std::uint32_t addrNetworkOrder);    // local adapter
  std::uint32_t GetHostIPAddr() const;                   // network order

  // Serial links, by COM port number (see the COM map).
  int OpenSerial(int port, int baud, int dataBits, int parity, int stopBits);  // port or -1
  int OpenSerialEx(int port, int baud, int formatCode);                        // port or -1
  void CloseSerial(int port);
  RavlinkLineSettings* GetDeviceCB(int port);  // nullptr when the port is not open
  bool SetDeviceCB(int port, const RavlinkLineSettings& settings);  // applies to the open port
  int DeviceHandle(int port);                  // file descriptor, -1 when not open

  // Sockets, by connection number.
  int GetSocketConnNum();  // a free connection number (1...)
  // type 1 TCP (connect with time-out) or 2 UDP (broadcast-capable, never
  // connected); address in host order; returns conn or -1.
  int OpenSocket(int conn, int type, std::uint32_t addrHostOrder, int port, int options);
  // TCP to the Modbus port (502, QRV_MODBUS_TCP_PORT) of addrNetworkOrder.
  int OpenModbusTCPSocket(int conn, std::uint32_t addrNetworkOrder);
  // OpenSocket in three steps, for a caller that serves its windows while a
  // TCP connect waits (up to TcpConnectTimeoutMs on a device that does not
  // answer): BeginSocket starts it (conn or -1, as OpenSocket); a served
  // wait in slices of ConnectSelect (ReadSelect's shape: 1 when the connect
  // is decided or none is under way, 0 not yet, -1 no such connection);
  // ConnectSocket ends it within connectWait, as a receive ends its reply's
  // (kOwnReplyWait: the connect time-out): conn, or -1 with the connection
  // closed and the reason logged. Links other than TCP open in the first step.
  int BeginSocket(int conn, int type, std::uint32_t addrHostOrder, int port, int options);
  // The library's own wait for a TCP connect (QRV_TCP_CONNECT_TIMEOUT_MS).
  static int ConnectTimeoutMs();
  int ConnectSelect(int conn, int milliseconds);
  int ConnectSocket(int conn, comm::io::ReplyWait connectWait);
  void CloseSocket(int conn);

  // Raw data. linkType 0 = serial port handle, otherwise connection handle.
  int SendData(int linkType, int handle, const unsigned char* data, int length);
  int RecvData(int linkType, int handle, unsigned char* buffer, int capacity);
  // 1 when data waits on the handle (a connection first, else a serial port), 0 on time-out.
  int ReadSelect(int handle, int milliseconds);

  // Response, ResponseKestoCR and RecvCommMan each take the wait for their
  // reply (comm::io::ReplyWait::Ms, at most 600000 ms): kOwnReplyWait keeps
  // the library's own wait. The wait goes with the call, so no caller's
  // wait outlasts its receive.
  static constexpr comm::io::ReplyWait kOwnReplyWait = comm::io::ReplyWait::Own();

  // Modbus master in the mode set (serial) or Modbus TCP (connections).
  // data follows station and function in the request PDU.
  int Request(int linkType, int handle, int station, int function, const unsigned char* data,
              int length);
  // Data bytes of the checked reply (register data big-endian, after the
  // byte count) copied to buffer (at most 252 bytes); *length gets that count,
  // *function the reply's function code. 0 or below: no valid reply.
  int Response(int linkType, int handle, int* length, int* function, unsigned char* buffer,
               comm::io::ReplyWait replyWait = kOwnReplyWait);

  // Controller control-register transfers (function 35 read, 36 write).
  int RequestKestoCR(int linkType, int handle, int station, int unit, int function, int position,
                     int controlRegister, int wordCount, const unsigned char* data);
  // Payload to buffer (at most 256 bytes), *status the controller's status (1 = done).
  int ResponseKestoCR(int linkType, int handle, int* status, unsigned char* buffer,
                      comm::io::ReplyWait replyWait = kOwnReplyWait);

  // Communication manager link (a TCP connection opened with OpenSocket to
  // 127.0.0.1 and the port the manager reported). SendCommMan and
  // RecvCommMan also take an open serial port's number: the frame then goes
  // out as a Modbus ADU in the serial framing set (a manager connection of
  // the same number wins).
  int SendTalvex(int conn, int command, int driverId, std::uint32_t addr, int port,
                 const unsigned char* frame, int length);
  int RecvTalvex(int conn, int* length, unsigned char* buffer);  // buffer >= 1500 bytes
  // Drops replies that are still waiting (late answers to earlier frames)
  // before it sends.
  int SendCommMan(int conn, int driverId, std::uint32_t addrHostOrder, int port,
                  const unsigned char* frame, int length);
  // Waits up to replyWait for the reply frame, passing over "delivered"
  // statuses: > 0 the frame's length with *status 0x100; 0 when no frame
  // came; -1 for a failure status (in *status), a broken link or a corrupt
  // frame. The buffer is written only with a checked frame.
  int RecvCommMan(int conn, int* status, unsigned char* buffer,
                  comm::io::ReplyWait replyWait = kOwnReplyWait);  // buffer >= 1500 bytes

  // Process-wide serialize buffer of at most 10240 bytes. A store that does
  // not fit is refused (returns 0) and keeps the previous bytes.
  int SetSerializeData(const unsigned char* data, int length);
  int GetSerializeData(unsigned char* buffer) const;  // buffer >= 10240 bytes

  // CRC-16/MODBUS.
  unsigned short GetCRC16(const unsigned char* data, int length) const;
  // Writes the CRC low byte first at data[length], data[length+1]; returns length + 2.
  int InsertCRC(unsigned char* data, int length) const;
};
