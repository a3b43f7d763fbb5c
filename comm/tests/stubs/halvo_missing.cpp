// A Halvo that lacks ReadSelect and what follows it.
extern "C" {
#define STUB(name) __attribute__((visibility("default"))) int name() { return 0; }
STUB(OpenModbusSerial) STUB(CloseSerial) STUB(OpenModbusTCPSocket) STUB(CloseSocket)
}
