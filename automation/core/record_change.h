// What a write did to the simulated devices' records: their blocks read
// before and after it through the control socket (device_record.h), the
// bytes that differ, and the writes the simulator's frame log notes with
// the change mask asked and the bits it merged.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "automation/core/device_record.h"

namespace qrv::explore {

struct RecordChange {
  std::size_t bytes = 0;  // bytes that differ
  std::string first;      // the first few, "block 17 +6 01>02, block 17 +7 00>05"
};

// The blocks of two reads in the same order (a block that came or went counts whole).
RecordChange CompareRecords(const std::vector<Bytes>& before, const std::vector<Bytes>& after);

// The frame log's notes of the writes, oldest first: "write block 5 mask
// 0x00400000 merged 0x00400000", "write block 42 whole", "write of block 3
// refused: locked".
std::vector<std::string> WriteNotes(const std::string& log);

// Whether the device left part of a write out: bits of its change mask it
// does not know ("ignored bits 0x..."), or the whole write ("... refused").
// A whole-block write and a password bit the device keeps apart leave nothing out.
bool LeftOut(const std::string& note);

// One Apply that followed a control's pick, tick or step to the device.
struct FollowedApply {
  bool refusedByBox = false;  // a box refused the value sent
  bool closed = false;        // the window closed at the Apply
  std::vector<std::string> writes;  // WriteNotes of the Apply
  RecordChange change;
  std::string before, sent, shown;  // the control before its cases, when applied, after the Apply
  // Controls of the page whose own change left Apply greyed (a rule
  // editor's, kept apart from the record) showed other than the device's
  // before the Apply, and the Apply put every one of them back.
  bool editorPutBack = false;
};

// The verdict on it: "ok", "refused", "FAIL", or in brackets why the
// control is not followed further. The change must be written with no bit
// left out, change some byte and come back. A change that enables Apply
// only beside a rule editor's (a device chosen for an action once a
// condition has one marks the page changed) is the editor's too when the
// Apply writes the record unchanged and puts it back with the rest.
std::string FollowedVerdict(const FollowedApply& apply);

}  // namespace qrv::explore
