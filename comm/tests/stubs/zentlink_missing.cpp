// A Zentlink that lacks OpenModbusTCPSocket and everything after it.
extern "C" {
// Default visibility keeps each name exported even under -fvisibility=hidden, and C linkage leaves
// it unmangled, so a lookup by plain name finds it.
#define STUB(name) __attribute__((visibility("default"))) int name() { return 0; }
STUB(OpenModbusSerial) STUB(OpenSerial) STUB(CloseSerial) STUB(SetCOMPortNum) STUB(GetCOMPortNum)
STUB(SetStationAddr) STUB(GetStationAddr) STUB(SetCOMPortParam) STUB(GetCOMPortParam)
STUB(SetCOMPortBaudrate) STUB(GetCOMPortBaudrate) STUB(SetCOMPortFormat) STUB(GetCOMPortFormat)
STUB(SetModbusMode) STUB(GetModbusMode) STUB(GetLastSerialErr) STUB(ResetSerialErr)
}
