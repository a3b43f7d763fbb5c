// The records of a Brellix project. Numbers are held as plain values here;
// the file and image writers put each field in its own byte order, so the
// only raw bytes kept are texts and the module's port parameter image.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace blx {

// The kinds of the lists inside records (record_kinds.h): only they reach
// the lists themselves.
struct GroupKind;
struct CommandKind;
struct PacketKind;
struct PacketItemKind;
struct SequenceEntryKind;

// Opaque handle of a workspace tree node; 0 is no node.
using TreeItem = std::uint64_t;

// The records a record (or the project) owns, one by one. A copy of the list
// copies each record whole, with the lists it holds in turn; the copies are
// new records, so no tree item shows them yet. A record holding such a list
// thus copies by its own default copy, whatever fields it gains.
template <class T>
class OwnedRecords : public std::vector<std::unique_ptr<T>> {
 public:
  OwnedRecords() = default;
  OwnedRecords(OwnedRecords&&) noexcept = default;
  OwnedRecords& operator=(OwnedRecords&&) noexcept = default;
  OwnedRecords(const OwnedRecords& other) : std::vector<std::unique_ptr<T>>() {
    this->reserve(other.size());
    for (const auto& record : other) {
      auto copy = std::make_unique<T>(*record);
      if constexpr (requires { copy->node; }) copy->node = 0;
      this->push_back(std::move(copy));
    }
  }
  OwnedRecords& operator=(const OwnedRecords& other) {
    if (this != &other) *this = OwnedRecords(other);
    return *this;
  }
};

// Name fields: ANSI bytes, zero padded, not terminated when full.
using Name32 = std::array<std::uint8_t, 32>;
using Text64 = std::array<std::uint8_t, 64>;

// Text of a name field up to its first zero byte (at most its width).
template <std::size_t N>
std::string FieldText(const std::array<std::uint8_t, N>& field) {
  std::size_t n = 0;
  while (n < N && field[n] != 0) ++n;
  return std::string(reinterpret_cast<const char*>(field.data()), n);
}

// Zeroes the field and copies at most maxChars bytes of text into it.
template <std::size_t N>
void SetFieldText(std::array<std::uint8_t, N>& field, std::string_view text,
                  std::size_t maxChars = N - 1) {
  field.fill(0);
  const std::size_t n = std::min({text.size(), maxChars, N});
  for (std::size_t i = 0; i < n; ++i) field[i] = static_cast<std::uint8_t>(text[i]);
}

// A description: length byte 0-32, then 32 characters of which the first
// length count.
struct DescText {
  std::uint8_t length = 0;
  std::array<std::uint8_t, 32> chars{};

  std::string Text() const;
  void Set(std::string_view text);  // cut to 32 characters
  void Clear() { *this = DescText{}; }
  bool operator==(const DescText&) const = default;
};

// Indices of the link parameter block (33 words).
enum CommIndex : int {
  kCommType = 0,
  kSlaveID = 1,
  kIPAddr = 2,
  kIPPort = 3,
  kAutoRetry = 4,
  kTimeout = 5,
  kComPortNum = 6,
  kBaudRate = 7,
  kFormat = 8,
  kTransMode = 9,
  kTCPDelay = 10,
  kJobRack = 11,
  kJobSlot = 12,
  kDriverID = 13,
  kPLCSeries = 14,
  kKestoModelGroup = 15,
  kOrunelCpuSeries = 16,
  kCommSpeed = 17,
  kCommParamCount = 33,
};
using CommParam = std::array<std::int32_t, kCommParamCount>;

enum Family : int { kKesto = 0, kOrunel = 1, kIlkara = 2 };

struct ProjectInfo {
  Name32 name{};
  Text64 description{};
  std::array<std::int32_t, 5> reserved{};
};

// The module's 256-byte port parameter image, held as the module takes it
// (big-endian words), so downloads and the exchange file copy it as it is.
struct PortParams {
  std::array<std::uint8_t, 256> bytes{};

  std::uint16_t Word(int w) const;
  void SetWord(int w, std::uint16_t v);
  // Two words as one big-endian 32-bit value (the BACnet network number at 108).
  std::uint32_t DWord(int w) const;
  void SetDWord(int w, std::uint32_t v);
  bool operator==(const PortParams&) const = default;
};

// Word numbers of PortParams the program interprets.
enum PortWord : int {
  kCom1Station = 0,
  kCom1Protocol = 1,
  kCom1Baud = 2,
  kCom1Format = 3,
  kCom1Timeout = 4,
  kCom2Station = 10,
  kCom2Protocol = 11,
  kCom2Baud = 12,
  kCom2Timeout = 14,
  kMapI1Start = 32,
  kMapI2Start = 34,
  kMapO1Start = 38,
  kMapO2Start = 40,
  kCom1Retry = 52,
  kCom2Retry = 72,
  kModuleNameWord = 90,
  kBacnetNetworkWord = 108,
};

struct BLXCOM {
  Name32 Name{};
  std::int32_t Rack = 0;
  std::int32_t Slot = 0;
  std::uint16_t SyncId = 0;
  std::uint16_t Model = 0;
  std::uint32_t FwVersion = 0;
  std::array<std::int32_t, 3> reserved{};
  PortParams params;
  TreeItem node = 0;
};

struct PacketMsg {
  std::uint8_t ItemClass = 0;
  std::uint8_t ItemFormat = 0;
  std::uint16_t DataLength = 0;
  std::vector<std::uint8_t> Data;
};

struct PacketHead {
  Name32 Name{};
  std::uint16_t ItemCount = 0;
  std::uint16_t ItemBytes = 0;

 private:
  friend struct PacketItemKind;
  OwnedRecords<PacketMsg> items;
};

struct CmdStru {
  std::uint16_t CmdNo = 0;
  std::uint8_t CmdType = 0;
  std::uint8_t Retry = 0;
  std::uint8_t Repeat = 0;
  std::uint8_t spare = 0;
  std::uint16_t SendPacket = 0;
  std::uint16_t RecvPacket = 0;
  std::uint8_t SuccessAction = 0;
  std::uint8_t FailAction = 0;
  std::uint16_t SuccessGoto = 0;
  std::uint16_t FailGoto = 0;
  std::uint16_t SendWait = 0;
  std::uint16_t CmdTimeout = 0;
  // Derived from the numbers; never stored.
  CmdStru* successLink = nullptr;
  CmdStru* failLink = nullptr;
  PacketHead* sendLink = nullptr;
  PacketHead* recvLink = nullptr;
};

// The lists a group holds, copied by their own default copy: a list added
// here is in every copy without a line of its own.
struct GroupLists {
  OwnedRecords<CmdStru> commands;
  OwnedRecords<PacketHead> tx;
  OwnedRecords<PacketHead> rx;
};

// A group's commands and its TX and RX packets. A copy is whole: the lists
// copy as GroupLists does, and the copied commands' links then point at
// their counterparts in the copy.
class GroupBody : private GroupLists {
 public:
  GroupBody() = default;
  GroupBody(const GroupBody& other);
  GroupBody(GroupBody&&) noexcept = default;
  GroupBody& operator=(const GroupBody&) = delete;
  GroupBody& operator=(GroupBody&&) noexcept = default;

 private:
  friend struct CommandKind;
  friend struct PacketKind;
};
// A list belongs in GroupLists, which the copy copies whole; one held here
// beside it would be left out of every copy.
static_assert(sizeof(GroupBody) == sizeof(GroupLists), "a group's lists go into GroupLists");

struct Group {
  std::uint16_t GroupId = 0;
  Name32 GroupName{};
  std::uint16_t spare = 0;
  std::uint16_t CommandCount = 0;
  std::uint16_t TxCount = 0;
  std::uint16_t RxCount = 0;
  GroupBody body;
  TreeItem node = 0;
};

struct GroupList {
  Name32 spareText{};
  std::int32_t Rack = 0;
  std::int32_t Slot = 0;
  std::int32_t ByteSize = 0;
  std::uint16_t SyncId = 0;
  std::uint16_t spareWord = 0;
  std::array<std::int32_t, 4> spare{};
  Name32 Name{};
  std::uint16_t ListFlag = 1;
  std::uint16_t GroupCount = 0;
  TreeItem node = 0;

 private:
  friend struct GroupKind;
  OwnedRecords<Group> groups;
};

struct GID {
  std::uint16_t GroupId = 0;
  std::uint16_t ErrorGroupId = 0;
};

struct Device {
  Name32 Name{};
  Name32 GroupListName{};
  Name32 spareText{};
  std::int32_t Rack = 0;
  std::int32_t Slot = 0;
  std::int32_t Port = 0;
  std::uint16_t GidCount = 0;
  std::uint16_t SyncId = 0;
  std::uint16_t spareWord = 0;
  std::array<std::int32_t, 4> spare{};
  TreeItem node = 0;

 private:
  friend struct SequenceEntryKind;
  OwnedRecords<GID> entries;
};

constexpr int kTableRows = 256;

struct ModAdvItem {
  std::uint8_t conversion = 0;
  std::uint8_t length = 1;
  std::uint8_t slaveId = 0;
  std::uint8_t slaveArea = 0;
  std::uint16_t slaveAddress = 0;
  std::uint16_t masterAddress = 0;
  std::uint16_t spare = 0;
  bool operator==(const ModAdvItem&) const = default;
};

struct ModAdvTable {
  std::array<std::uint8_t, kTableRows> Enabled{};
  std::array<ModAdvItem, kTableRows> rows{};
  std::array<std::uint8_t, kTableRows> SlaveKind{};
  std::array<std::uint8_t, kTableRows> SlaveSubKind{};
  std::uint16_t spareWord = 0;
  std::uint16_t ItemCount = 0;
  std::uint16_t StateRegister = 0;
  std::array<DescText, kTableRows> desc{};

  // Rows in use, never more than the table holds (a file may claim more).
  int UsedRows() const { return ItemCount < kTableRows ? ItemCount : kTableRows; }
};

struct ModAdv {
  Name32 Name{};
  Name32 spareText{};
  std::int32_t Rack = 0;
  std::int32_t Slot = 0;
  std::int32_t Port = 0;
  std::uint16_t SyncId = 0;
  std::uint16_t spareWord = 0;
  std::array<std::int32_t, 4> spare{};
  std::array<ModAdvTable, 4> tables{};
  TreeItem node = 0;
};

struct BACnetObject {
  std::uint8_t BlxType = 0;
  std::uint8_t PlcType = 0;
  std::uint16_t BlxStart = 0;
  std::uint16_t PlcStart = 600;
  std::uint16_t ObjLength = 1;
  std::array<std::uint16_t, 4> spare{};
  bool operator==(const BACnetObject&) const = default;
};

struct BACnet {
  Name32 Name{};
  std::int32_t Rack = 0;
  std::int32_t Slot = 0;
  std::int32_t Port = 0;
  std::uint16_t SyncId = 0;
  std::uint16_t spareWord = 0;
  std::array<std::int32_t, 4> spare{};
  std::uint16_t ObjectCount = 0;
  std::array<BACnetObject, kTableRows> rows{};
  std::array<DescText, kTableRows> desc{};

  int UsedRows() const { return ObjectCount < kTableRows ? ObjectCount : kTableRows; }
};

// Record resets (each clears one record in place).
void ResetModuleRecord(BLXCOM& m);
void ResetCommandRecord(CmdStru& c);
void ResetGroupListHead(GroupList& g);
void ResetSequenceHead(Device& d);
void ResetModbusAdvanceTable(ModAdvTable& t);
void ResetModbusAdvanceRecord(ModAdv& m);
void ResetBACnetMap(BACnet& b);
namespace ModAdvTables {
void Init(ModAdv& m);
}

}  // namespace blx
