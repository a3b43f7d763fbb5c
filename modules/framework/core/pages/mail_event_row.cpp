/*
 * Applies the rules for one address range held as two edit texts. The step methods refuse a move
 * that would break the range and return a message, while the leave methods correct typed values in
 * place. Both work through First and Last, which turn the texts into numbers on each call.
 */
#include "modules/framework/core/pages/mail_event_row.h"

#include "common/core/grid/cell_text_checks.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

namespace {
constexpr int kByteTop = 255, kWordTop = 9999;

int Value(const std::string& text) {
  // A text without a decimal value counts as 0, and a larger value keeps its low 16 bits: 65541
  // reads as 5.
  return static_cast<int>(DecimalCellValue(text).value_or(0) & 0xFFFF);
}
}  // namespace

std::string MailEventRow::KindText(int kind) {
  switch (kind) {
    case kD: return "D";
    case kT: return "T";
    case kC: return "C";
    default: return "";
  }
}

int MailEventRow::First() const { return Value(first); }
int MailEventRow::Last() const { return Value(last); }

void MailEventRow::ChooseKind(int newKind) {
  kind = newKind;
  // Kinds other than these three leave the previous top in place.
  if (kind == kD) rangeMax = kWordTop;
  if (ByteRange()) rangeMax = kByteTop;
  first.assign(1, '0');
  last.assign(1, '0');
}

int MailEventRow::StepFirst(int delta) {
  const int to = First() + delta;
  if (to < 0 || to > rangeMax) return 0;  // the control stays at its end
  // The last address is pushed along when the first passes it: from 50-50 a step of 1 gives 51-51.
  const int end = to > Last() ? to : Last();
  // The span counts both ends: 10-109 is 100 addresses, so stepping the first down to 9 is
  // refused.
  if (end - to >= kSpanLimit) return IDS_ADDRESS_SPAN_RANGE;
  SetFirst(to);
  if (end != Last()) SetLast(end);
  return 0;
}

int MailEventRow::StepLast(int delta) {
  const int to = Last() + delta;
  if (to < 0 || to > rangeMax) return 0;
  if (to < First()) return IDS_BEGIN_ABOVE_END;
  if (to - First() >= kSpanLimit) return IDS_ADDRESS_SPAN_RANGE;
  SetLast(to);
  return 0;
}

int MailEventRow::LeaveFirst() {
  if (ByteRange() && First() > kByteTop) SetFirst(kByteTop);
  const int from = First();
  if (Last() < from) SetLast(from);
  // The last address gives way, not the first: 50-200 becomes 50-149.
  if (Last() - from >= kSpanLimit) SetLast(from + kSpanLimit - 1);
  return 0;
}

int MailEventRow::LeaveLast() {
  if (ByteRange() && Last() > kByteTop) SetLast(kByteTop);
  const int from = First();
  int message = 0;
  // Here too the last address is the one corrected, but a reversed range is also reported.
  if (Last() < from) {
    message = IDS_BEGIN_ABOVE_END;
    SetLast(from);
  }
  if (Last() - from >= kSpanLimit) SetLast(from + kSpanLimit - 1);
  return message;
}

}  // namespace fw
