// What sets one device module apart on the framework: its name, type code,
// record layout, block table, timing and the firmware-dependent read lists.
// A module is this table of values plus the few overrides of its document.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace fw {

struct BlockLayout {
  std::uint16_t id = 0;
  std::size_t size = 0;      // bytes held in the record and sent in a write
  std::size_t minReply = 0;  // shortest whole reply the device may send
  // Older firmware sends less of some blocks: below this firmware number only
  // reducedBytes are taken from a reply (0 = never reduced).
  int fullFromFirmware = 0;
  std::size_t reducedBytes = 0;
  bool clearBeforeStore = false;  // the bytes a reply does not carry read as zero
  // A reply of at least minReply bytes that carries fewer than the stored
  // bytes is taken, the missing bytes reading as zero (else it is refused).
  bool zeroFillsShortReply = false;
  // Bytes of the block in the record's archive: the whole block by default;
  // a block left out (0) is cleared by a load, the tail of a partly
  // archived one keeps its bytes.
  std::size_t archiveBytes = static_cast<std::size_t>(-1);
  // The archive writes the block's first word (its change mask) twice; a
  // load keeps the second copy.
  bool archiveRepeatsFirstWord = false;
  // Fields (offset, width 2 or 4) the archive holds as little-endian
  // numbers instead of the device's big-endian bytes.
  std::vector<std::pair<std::size_t, std::size_t>> archiveNumbers = {};

  std::size_t ArchivedBytes() const { return archiveBytes < size ? archiveBytes : size; }
  // Bytes the block takes in the archive.
  std::size_t ArchiveLength() const {
    return ArchivedBytes() + (archiveRepeatsFirstWord && ArchivedBytes() >= 4 ? 4 : 0);
  }
  std::size_t StoredBytes(int firmware) const {
    return (fullFromFirmware != 0 && firmware < fullFromFirmware) ? reducedBytes : size;
  }
};

struct ProtocolTiming {
  int tries = 5;
  int sendPauseMs = 100;
  int commandWaitMs = 3000;
  int retryPauseMs = 500;
  int replyTimeoutMs = 2000;
};

// A read list applies from its firmware number up to the next list's.
struct FirmwareBlockList {
  int fromFirmware = 0;
  std::vector<std::uint16_t> blocks;
};

struct NodeFileFormat {
  std::string extension;  // without the dot; empty = the module has no node file
  std::string filter;     // file dialog filter, as shown
  int typeMismatchId = 0;
  int firmwareMismatchId = 0;
};

// The firmware numbers from which a module's devices change what the shared
// pages show: the module's own table, handed over with its profile (0: from
// the first firmware on).
struct PageFirmware {
  int protocolChoiceFrom = 0;  // Basic: the second protocol is a choice, not Modbus TCP on/off
  int tableSwitchFrom = 0;     // Data Exchange: enable and condition switch the table
  int slaveTypeChoiceFrom = 0;  // Data Exchange grid: the slave type is a choice
  // A compact device (the reduced page set and Basic fields): a subtype in
  // the range from this firmware on; never when the range is empty.
  int compactFrom = 0;
  std::uint16_t compactSubtypeFirst = 1, compactSubtypeLast = 0;
  // Gateway monitor pages: from this firmware on the device-server bit
  // joins the serial role (a variant that never has it: past every firmware).
  int gatewayRoleWordFrom = 155;

  bool IsCompact(int firmwareNumber, std::uint16_t subtype) const {
    return firmwareNumber >= compactFrom && subtype >= compactSubtypeFirst &&
           subtype <= compactSubtypeLast;
  }
};

// A framework message as a module numbers and words it.
struct ModuleMessage {
  int id = 0;
  std::string text;
};

struct ModuleProfile {
  std::string name;  // "KQ-40": title, icon and library name
  std::uint16_t typeCode = 0;
  ProtocolTiming timing;
  std::vector<BlockLayout> blocks;  // in record order
  std::vector<FirmwareBlockList> readLists;  // ascending fromFirmware
  std::size_t searchMinReply = 62;
  std::size_t searchBlock0Bytes = 64;
  int searchMaxRepliesPerPass = 254;
  int searchPasses = 0;  // listening passes of a search; 0 = the tries
  // Every pass sends the search request again and pauses after it; else one
  // request goes out and the passes only listen.
  bool searchResendsEachPass = false;
  // The pause after each resent search request; -1: the send pause, 0: none.
  int searchSendPauseMs = -1;
  // A write or read-back try that hears nothing on Ethernet ends its phase
  // (the write unconfirmed, the read-back failed) instead of trying again.
  bool writeStopsAtSilence = false;
  // Every failed try of a verified write, silent ones and read-back tries
  // included, pauses the retry time before the next (else only a bad
  // write reply does).
  bool writeFailedTriesPause = false;
  std::size_t receiveCapacity = 1024;  // bytes asked of one RecvData
  int remotePort = 20006;
  int socketOptions = 0;  // the last argument of OpenSocket
  NodeFileFormat nodeFile;
  // The node file's type mismatch text when it is not "Module type does not
  // match <name>".
  std::string typeMismatchText;
  // Shown with the block id (upper-case hex) after every block read try
  // without an answer; empty: tries fail silently.
  std::string failedReadTryText;
  PageFirmware pageFirmware;
  // The flag the host project keeps per node: the selected flag, or (true)
  // the present flag.
  bool stateKeepsPresentFlag = false;
  // Storing the state (for the host's project or into a state file) leaves
  // every node unselected and present, as a load does; else only a load
  // does, and a store leaves the flags as they are.
  bool storeMarksNodesPresent = true;
  // The framework's messages this module shows under its own ids (and
  // texts), keyed by the framework's id of the same message.
  std::map<int, ModuleMessage> messages;

  const BlockLayout* FindBlock(std::uint16_t id) const;
  const std::vector<std::uint16_t>& BlockListFor(int firmware) const;
  // Flags, header and every block.
  std::size_t RecordBytes() const;
  std::size_t LargestBlock() const;
};

// Firmware word 0xMMmm as the number the block lists compare with: the text
// "%x.%02x" read as a decimal number, times 100, in integers (0x0209 -> 209).
int FirmwareNumber(std::uint16_t firmwareWord);

// The per-module texts that carry the module's name.
std::string SearchProgressText(const std::string& moduleName);  // string 900
std::string NothingFoundText(const std::string& moduleName);    // string 906

}  // namespace fw
