// One event row of the "Mail" page: which controller device the event
// watches ("D", "T" or "C") and the range of addresses, first and last,
// as their edits and up-down controls hold them. The rules keep a range at
// most 100 addresses long, "T" and "C" addresses within 0-255 and "D"
// addresses within 0-9999.
#pragma once

#include <string>

namespace fw {

class MailEventRow {
 public:
  enum Kind : int { kNone = 0, kD = 1, kT = 2, kC = 3, kKinds = 4 };
  static constexpr int kSpanLimit = 100;  // addresses in one range

  // The combo's text for a stored kind; empty for none and for a value
  // outside the list (which shows as no selection).
  static std::string KindText(int kind);

  // The kind as stored, kept as it came so an unknown value goes back unchanged.
  int kind = kNone;
  std::string first = "0", last = "0";
  int rangeMax = 9999;  // the up-down controls' top; their bottom is 0

  std::string Letter() const { return KindText(kind); }
  bool AddressesEnabled() const { return !Letter().empty(); }
  int First() const;
  int Last() const;

  // A kind chosen: range by kind, both addresses back to 0.
  void ChooseKind(int newKind);
  // An up-down step; the message to show when the step is refused (then
  // nothing moves), else 0. A step beyond the range moves nothing.
  int StepFirst(int delta);
  int StepLast(int delta);
  // The edit left: the range put right; the message to show, else 0.
  int LeaveFirst();
  int LeaveLast();

 private:
  bool ByteRange() const { return kind == kT || kind == kC; }
  void SetFirst(int value) { first = std::to_string(value); }
  void SetLast(int value) { last = std::to_string(value); }
};

}  // namespace fw
