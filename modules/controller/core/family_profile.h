// The controllers with an Ethernet port: the values the framework runs each
// of them with, but for the blocks and read lists that each controller
// names itself, and the family's messages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "modules/framework/core/protocol/module_profile.h"

namespace ctl {

// The pause between a block read's request and its reply (read-all only).
inline constexpr int kReadPauseMs = 100;
// The firmware number from which a controller without the time and mail
// blocks has the RTU mapping.
inline constexpr int kRtuMappingFromFirmware = 160;

// Messages of the family beside the framework's.
enum FamilyMessage : int {
  IDS_OUT_OF_RANGE = 991,
  IDS_PLC_RUNNING = 992,
};

inline constexpr const char* kPlcRunningText =
    "Please confirm the PLC is in STOP mode before modify the parameter.";
// Our own text: the controller's run state could not be read.
inline constexpr const char* kRunStateUnknownText =
    "The PLC run state could not be read.\nPlease confirm the PLC is in STOP mode.\n\n"
    "Write the parameters anyway?";

// The family's timing, search and messages under a controller's name and
// type code; the controller adds its blocks and read lists.
fw::ModuleProfile ControllerProfile(const char* name, std::uint16_t typeCode);

// A controller's block: a reply must reach the block's size counted with its
// header; what it does not carry of the block reads as zero, never as an
// earlier reply's bytes. clear: the record's bytes are cleared before a store.
fw::BlockLayout ControllerBlock(std::uint16_t id, std::size_t size, bool clear = false);

// A controller without the time and mail blocks: blocks 0, 6, 32 and 41,
// the RTU mapping (41) read only from firmware 1.60.
fw::ModuleProfile RtuFromFirmwareProfile(const char* name, std::uint16_t typeCode);

}  // namespace ctl
