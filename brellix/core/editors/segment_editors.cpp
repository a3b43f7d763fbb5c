/*
 * Converts one packet segment between its stored bytes and the fields of a form, for constants,
 * lengths, checksums and variables. The opener sets the format byte, the data bytes and the mode
 * members first, because OnInitDialog reads them to fill the lists and select in them. OnOK checks
 * the fields; on a refusal it shows a message, moves the focus to the field and returns false. The
 * length and checksum forms write their bytes only in OnOK, but the constant and variable forms
 * change m_bytes during editing, so after a cancel the bytes may differ from the presets. Two-byte
 * numbers are stored high byte first.
 */
#include "brellix/core/editors/segment_editors.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "brellix/core/editors/command_editors.h"

namespace blx::editors {

namespace {

// The position is the code that OnAdd stores: row 13 is CR, 0x0D. Only the last row breaks this,
// since row 32 stands for DEL, 0x7F, and OnAdd maps it by hand. An entry inserted or moved here
// would make OnAdd store another byte than the name says.
const char* const kControlNames[33] = {
    "NULL (0x0)",  "SOH (0x1)",  "STX (0x2)",  "ETX (0x3)",  "EOT (0x4)",  "ENQ (0x5)",  "ACK (0x6)",
    "BEL (0x7)",   "BS (0x8)",   "HT (0x9)",   "LF (0x0A)",  "VT (0x0B)",  "FF (0x0C)",  "CR (0x0D)",
    "SO (0x0E)",   "SI (0x0F)",  "DLE (0x10)", "DC1 (0x11)", "DC2 (0x12)", "DC3 (0x13)", "DC4 (0x14)",
    "NAK (0x15)",  "SYN (0x16)", "ETB (0x17)", "CAN (0x18)", "EM (0x19)",  "SUB (0x1A)", "ESC (0x1B)",
    "FS (0x1C)",   "GS (0x1D)",  "RS (0x1E)",  "US (0x1F)",  "DEL (0x7F)"};

// These labels are also keys: the selected list text is compared with them, and the mapping
// functions of the hardware state get them as the function. A new wording has to suit those uses
// too.
const char* const kRead = "Read R()";
const char* const kWrite = "Write W()";
const char* const kConstantFn = "Constant";
const char* const kAny = "*";
// The row order is part of the stored format. Store writes 2 + row for a read and 9 + row for a
// write, so D Register is 2 + 5 = 7 in this list and 9 + 3 = 12 in the next.
const std::vector<std::string> kReadRegisters = {"Base + Offset", "I1", "I2", "O1", "O2", "D Register"};
const std::vector<std::string> kWriteRegisters = {"Base + Offset", "I1", "I2", "D Register"};

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// With nothing selected the first entry counts, so the encoders do not compute with -1.
int Selected(const EditorForm& form, int id) { return form.Selection(id) < 0 ? 0 : form.Selection(id); }

}  // namespace

// Byte 0 is the code of the variable's function and register, bytes 1 and 2 its number. Byte 7 is
// the length code, bytes 8 and 9 the length's register number, and bytes 12 and 13 the constant.
// Store leaves bytes 3 to 6, 10 and 11 as they came, so the 1 in byte 6 stays with the segment.
Bytes DefaultVariableBytes() { return {0x07, 0, 0, 0, 0, 0, 0x01, 0x01, 0, 0, 0, 0, 0, 0x01}; }

// --- Constant

CPktMsgEditDlg::CPktMsgEditDlg(const Parts& project) : m_project(project) {}

// Code is offered for messages only, not for addresses. The format has to be selected before the
// three calls at the end, which read it back from the list, and SetAddDel needs the text that
// ShowBytes has put in.
void CPktMsgEditDlg::OnInitDialog() {
  std::vector<std::string> formats = {"Hex", "ASCII"};
  if (m_nAddressMode == 0) formats.push_back("Code");
  SetChoices(kFormat, formats);
  m_caption = m_nAddressMode == 0 ? EditorUiText(m_project.notifier, 3, "Message Constant")
                                  : EditorUiText(m_project.notifier, 4, "Address Constant");
  Select(kFormat, m_nFormat - 1);
  SetChoices(kControlChars, {std::begin(kControlNames), std::end(kControlNames)});
  Select(kControlChars, m_nCtrlChoice);
  SetUpField();
  ShowBytes();
  SetAddDel();
}

// Only Code uses Add, Del and the control character list; its value field is read-only, so its
// bytes come in through OnAdd. Hex takes 64 characters at two per byte, the same 32 bytes that the
// ASCII limit allows.
void CPktMsgEditDlg::SetUpField() {
  const int format = Selection(kFormat) + 1;
  const bool code = format == 3;
  Show(kAdd, code);
  Show(kDel, code);
  Show(kControlChars, code);
  SetReadOnly(kValue, code);
  if (format == 1) SetLimit(kValue, 64, false, true);
  else if (format == 2) SetLimit(kValue, 32, false);
  else SetLimit(kValue, 0, false);
}

void CPktMsgEditDlg::ShowBytes() {
  const int format = Selection(kFormat) + 1;
  std::string text;
  if (format == 1) {
    for (std::uint8_t b : m_bytes) {
      char hex[4];
      std::snprintf(hex, sizeof hex, "%02X", b);
      text += hex;
    }
  } else if (format == 2) {
    text.assign(m_bytes.begin(), m_bytes.end());
  } else if (format == 3) {
    text = m_project.texts.FormatPacketItem(1, 1, 3, m_bytes, m_bytes.size());
  }
  SetText(kValue, text);
}

// Add works only on an empty field and Del only on a filled one, so a Code constant takes one
// control character at a time.
void CPktMsgEditDlg::SetAddDel() {
  if (Selection(kFormat) + 1 != 3) return;
  Enable(kAdd, Text(kValue).empty());
  Enable(kDel, !Text(kValue).empty());
}

// The bytes are dropped, not converted: 41 entered as Hex does not turn into A when ASCII is
// chosen.
void CPktMsgEditDlg::OnSelchangeFormat() {
  m_bytes.clear();
  SetText(kValue, "");
  SetUpField();
  SetAddDel();
}

void CPktMsgEditDlg::OnAdd() {
  const int entry = Selection(kControlChars);
  if (entry < 0) return;
  m_bytes.push_back(static_cast<std::uint8_t>(entry == 32 ? 127 : entry));
  ShowBytes();
  SetAddDel();
}

void CPktMsgEditDlg::OnDel() {
  if (!m_bytes.empty()) m_bytes.pop_back();
  ShowBytes();
  SetAddDel();
}

// Hex text is read in pairs: 4A0D gives the bytes 4A and 0D, while an odd count such as 4A0 is
// refused and m_bytes keeps its content. Code has no branch here, because OnAdd and OnDel have
// already kept m_bytes up to date.
bool CPktMsgEditDlg::OnOK() {
  const int format = Selection(kFormat) + 1;
  const std::string& text = Text(kValue);
  if (format == 1) {
    if (text.size() % 2 != 0) {
      EditorMessage(m_project.notifier, 19);
      FocusField(kValue);
      return false;
    }
    Bytes bytes;
    for (std::size_t i = 0; i + 1 < text.size(); i += 2) {
      int value = 0;
      for (char c : {text[i], text[i + 1]})
        if (HexDigit(c) >= 0) value = value * 16 + HexDigit(c);
      bytes.push_back(static_cast<std::uint8_t>(value));
    }
    m_bytes = bytes;
  } else if (format == 2) {
    m_bytes.assign(text.begin(), text.end());
  }
  // A constant has at most 64 bytes whatever typed or loaded it.
  if (m_bytes.size() > 64) m_bytes.resize(64);
  m_nFormat = format < 1 ? 1 : format;
  return true;
}

// --- Length

CPktMsgLenDlg::CPktMsgLenDlg(const Parts& project) : m_project(project) { SetLimit(kValue, 5, true); }

// Format 0 means that nothing was chosen yet and selects the first entries. Otherwise the high
// nibble is the size and the low nibble the format, both counted from 1: 0x22 selects 2 Bytes and
// ASCII.
void CPktMsgLenDlg::OnInitDialog() {
  SetChoices(kClass, {"1 Byte", "2 Bytes"});
  SetChoices(kFormat, {"Hex", "ASCII"});
  if (m_nFormat == 0) {
    Select(kClass, 0);
    Select(kFormat, 0);
  } else {
    Select(kClass, (m_nFormat >> 4) - 1);
    Select(kFormat, (m_nFormat & 0x0F) - 1);
  }
  if (m_bytes.size() == 1) SetText(kValue, DecimalText(m_bytes[0]));
  else if (m_bytes.size() == 2) SetText(kValue, DecimalText(m_bytes[0] << 8 | m_bytes[1]));
  else SetText(kValue, "0");
}

// The value has to fit the chosen size before the casts, or its high bits would be lost. 300 is
// refused for one byte and the field goes back to 0; with two bytes it is stored as 01 2C.
bool CPktMsgLenDlg::OnOK() {
  const int size = Selected(*this, kClass), format = Selected(*this, kFormat);
  const long long value = Number(kValue);
  const bool one = size == 0;
  if (value > (one ? 255 : 65535)) {
    EditorMessage(m_project.notifier, 12, one ? "255" : "65535");
    SetText(kValue, "0");
    FocusField(kValue);
    return false;
  }
  m_nFormat = static_cast<std::uint8_t>((size + 1) << 4 | (format + 1));
  if (one) m_bytes = {static_cast<std::uint8_t>(value)};
  else m_bytes = {static_cast<std::uint8_t>(value >> 8), static_cast<std::uint8_t>(value)};
  return true;
}

// --- Checksum

CPktMsgChkDlg::CPktMsgChkDlg(const Parts& project) : m_project(project) { SetLimit(kValue, 5, true); }

// The low nibble holds the format and Reverse together: 1 is Hex, 2 ASCII, 3 Hex reversed and 4
// ASCII reversed. A zero format or another low nibble falls back to the first kind and Hex.
void CPktMsgChkDlg::OnInitDialog() {
  const meStringArray& kinds = m_project.catalogue.ChecksumKinds();
  SetChoices(kClass, {kinds.begin(), kinds.end()});
  SetChoices(kFormat, {"Hex", "ASCII"});
  const int low = m_nFormat & 0x0F;
  if (m_nFormat != 0 && low >= 1 && low <= 4) {
    Select(kClass, (m_nFormat >> 4) - 1);
    Select(kFormat, (low == 1 || low == 3) ? 0 : 1);
    SetChecked(kReverse, low >= 3);
  } else {
    Select(kClass, 0);
    Select(kFormat, 0);
  }
  if (m_bytes.size() >= 4) SetText(kValue, DecimalText(m_bytes[2] << 8 | m_bytes[3]));
  else SetText(kValue, "0");
}

// The rows named in wide take a 16-bit initial value, the others 8 bits. They are positions in the
// catalogue's list, so they depend on its order. Row 2 in ASCII with Reverse is stored as (2 + 1)
// << 4 | 4, which is 0x34.
bool CPktMsgChkDlg::OnOK() {
  const int kind = Selected(*this, kClass);
  const bool wide = kind == 2 || kind == 3 || kind == 5 || kind == 7 || kind == 9;
  const long long value = Number(kValue);
  if (value > (wide ? 65535 : 255)) {
    EditorMessage(m_project.notifier, 88, wide ? "65535" : "255");
    SetText(kValue, "0");
    FocusField(kValue);
    return false;
  }
  const int low = (Selected(*this, kFormat) == 1 ? 2 : 1) + (Checked(kReverse) ? 2 : 0);
  m_nFormat = static_cast<std::uint8_t>((kind + 1) << 4 | low);
  // A preset shorter than four bytes is filled up with zeros, so the writes below stay in bounds.
  // Byte 1 passes through as loaded.
  m_bytes.resize(4, 0);
  m_bytes[0] = 1;
  m_bytes[2] = static_cast<std::uint8_t>(value >> 8);
  m_bytes[3] = static_cast<std::uint8_t>(value);
  return true;
}

// --- Variable

CPktMsgVarEditDlg::CPktMsgVarEditDlg(const Parts& project) : m_project(project) {
  // Five characters still admit 65536 to 99999 and three admit 999, so these limits do not replace
  // the range checks in CheckRegister and CheckConstant.
  SetLimit(kVarNumber, 5, true);
  SetLimit(kLenNumber, 5, true);
  SetLimit(kConstant, 3, true);
  SetReadOnly(kValueText, true);
  SetText(kVarNumber, "0");
  SetText(kLenNumber, "0");
  SetText(kConstant, "1");
}

// Reads the bytes 01 2C as 300. There is no bounds check: at + 1 must lie inside m_bytes, which
// OnInitDialog and Store ensure by resizing to kSize.
int CPktMsgVarEditDlg::Word(int at) const {
  return m_bytes[static_cast<std::size_t>(at)] << 8 | m_bytes[static_cast<std::size_t>(at) + 1];
}

// A register's row has a meaning only together with its function, so the list is filled anew for
// each function. The constant and * get a single row, and their register list is disabled by the
// Apply methods.
void CPktMsgVarEditDlg::FillRegisters(int list, const std::string& function) {
  if (function == kRead || function == kWrite) {
    if (m_nSeries == kIlkara) SetChoices(list, {"D Register"});
    else SetChoices(list, function == kRead ? kReadRegisters : kWriteRegisters);
  } else {
    SetChoices(list, {"Base + Offset"});
  }
}

// A port has a window when its protocol setting is 2, and the window covers 100 addresses: a start
// of 4500 gives 4500 to 4599. Reads use the ports' output addresses, writes their input addresses.
// RegisterRefusal relies on there being two windows at most.
std::vector<CPktMsgVarEditDlg::Window> CPktMsgVarEditDlg::Windows(bool write) const {
  std::vector<Window> out;
  auto& settings = m_project.hw.portSettings;
  const std::pair<int, int> ports[2] = {{kProtocol1, write ? kExt1InputAddr : kExt1OutputAddr},
                                        {kProtocol2, write ? kExt2InputAddr : kExt2OutputAddr}};
  for (auto [protocol, start] : ports)
    if (settings[static_cast<std::size_t>(protocol)] == 2) {
      const int first = settings[static_cast<std::size_t>(start)];
      out.push_back({first, first + 99});
    }
  return out;
}

// Each function is selected and its register list filled before a row is selected in that list.
// The Apply calls get false, so they only switch fields on or off and keep the loaded numbers. A
// code that this packet kind does not offer shows as a read.
void CPktMsgVarEditDlg::OnInitDialog() {
  m_bytes.resize(kSize, 0);
  m_caption = m_nAddressMode == 1 ? EditorUiText(m_project.notifier, 6, "Address Variable")
                                  : EditorUiText(m_project.notifier, 5, "Message Variable");
  SetChoices(kFormat, {"Null", "Hex", "ASCII"});
  const bool rx = m_nPacketKind == 2;
  SetChoices(kVarFunction, rx ? std::vector<std::string>{kRead, kWrite, kAny} : std::vector<std::string>{kRead});
  SetChoices(kLenFunction,
             rx ? std::vector<std::string>{kRead, kConstantFn, kAny} : std::vector<std::string>{kRead, kConstantFn});
  // Formats 3 to 5 repeat 0 to 2 with Reverse on, so 5 selects ASCII and checks the box.
  if (m_nFormat <= 2) Select(kFormat, m_nFormat), SetChecked(kReverse, false);
  else if (m_nFormat <= 5) Select(kFormat, m_nFormat - 3), SetChecked(kReverse, true);
  else Select(kFormat, 0), SetChecked(kReverse, false);

  const int var = m_bytes[0];
  std::string function = kRead;
  if (rx && var >= 9 && var <= 12) function = kWrite;
  else if (rx && (var == 13 || var == 1 || var == 8)) function = kAny;
  Select(kVarFunction, function == kRead ? 0 : function == kWrite ? 1 : 2);
  FillRegisters(kVarRegister, function);
  if (m_nSeries == kIlkara && function != kAny) Select(kVarRegister, 0);
  else if (function == kRead) Select(kVarRegister, var >= 2 && var <= 7 ? var - 2 : 0);
  else if (function == kWrite) Select(kVarRegister, var - 9);
  // For Ilkara reads and writes the word is a mapping index and is decoded into an address for the
  // field; otherwise the number is shown as stored.
  const int varRegister = Word(1);
  SetText(kVarNumber, DecimalText(m_nSeries == kIlkara && function != kAny
                                      ? m_project.hw.DecodeMappingRegister(function, varRegister)
                                      : varRegister));
  ApplyVarFunction(false);

  const int len = m_bytes[7];
  std::string lenFunction = kRead;
  if (len == 1 || len == 8) lenFunction = kConstantFn;
  else if (len == 13 && rx) lenFunction = kAny;
  Select(kLenFunction, lenFunction == kRead ? 0 : lenFunction == kConstantFn ? 1 : 2);
  FillRegisters(kLenRegister, lenFunction);
  if (lenFunction == kRead) Select(kLenRegister, m_nSeries == kIlkara ? 0 : (len >= 2 && len <= 7 ? len - 2 : 0));
  else Select(kLenRegister, 0);
  const int lenRegister = Word(8);
  SetText(kLenNumber, DecimalText(m_nSeries == kIlkara && lenFunction == kRead
                                      ? m_project.hw.DecodeMappingRegister(kRead, lenRegister)
                                      : lenRegister));
  SetText(kConstant, DecimalText(Word(12)));
  ApplyLenFunction(false);
  ShowValue();
}

// preset is true after the user has picked a function and false while loading, when the stored
// number must survive. For Ilkara receive packets the number starts at the first window, so it
// passes RegisterRefusal at once.
void CPktMsgVarEditDlg::ApplyVarFunction(bool preset) {
  const std::string function = SelectedText(kVarFunction);
  const bool any = function != kRead && function != kWrite;
  Enable(kVarRegister, !any);
  Enable(kVarNumber, !any);
  if (!preset) return;
  if (any) {
    SetText(kVarNumber, "0");
  } else if (m_nSeries == kIlkara && m_nPacketKind == 2) {
    const auto windows = Windows(function == kWrite);
    if (!windows.empty()) SetText(kVarNumber, DecimalText(windows.front().first));
  }
}

// The register fields belong to a read and the constant field to Constant; * switches all three
// off. A preset puts the constant at 1, the lowest value CheckConstant takes.
void CPktMsgVarEditDlg::ApplyLenFunction(bool preset) {
  const std::string function = SelectedText(kLenFunction);
  const bool read = function == kRead;
  Enable(kLenRegister, read);
  Enable(kLenNumber, read);
  Enable(kConstant, function == kConstantFn);
  if (!preset) return;
  SetText(kLenNumber, "0");
  if (m_nSeries == kIlkara && (read || m_nPacketKind == 1)) {
    const auto windows = Windows(false);
    if (!windows.empty()) SetText(kLenNumber, DecimalText(windows.front().first));
  }
  SetText(kConstant, "1");
}

// The order matters: ApplyVarFunction sets the number that Store writes, and ShowValue formats
// m_bytes rather than the fields, so it has to come last.
void CPktMsgVarEditDlg::OnSelchangeVarFunction() {
  FillRegisters(kVarRegister, SelectedText(kVarFunction));
  Select(kVarRegister, 0);
  ApplyVarFunction(true);
  Store();
  ShowValue();
}

void CPktMsgVarEditDlg::OnSelchangeLenFunction() {
  FillRegisters(kLenRegister, SelectedText(kLenFunction));
  Select(kLenRegister, 0);
  ApplyLenFunction(true);
  Store();
  ShowValue();
}

// This stores without a range check, so m_bytes can hold a number that the newly selected register
// does not allow until CheckRegister runs.
void CPktMsgVarEditDlg::OnChange(int id) {
  if (id == kVarRegister) Enable(kVarNumber, true);
  if (id == kLenRegister) Enable(kLenNumber, true);
  Store();
  ShowValue();
}

void CPktMsgVarEditDlg::OnKillFocus(int id) {
  bool passed = true;
  if (id == kVarNumber) passed = CheckRegister(true);
  else if (id == kLenNumber) passed = CheckRegister(false);
  else if (id == kConstant) passed = CheckConstant();
  else return;
  if (!passed) return;
  Store();
  ShowValue();
}

// The series' limit comes before the register's. For Ilkara, inside starts out true when there are
// no windows, so the number passes. The last window message may read windows[1], because the cases
// of no window and one window are settled before it.
std::optional<CPktMsgVarEditDlg::Refusal> CPktMsgVarEditDlg::RegisterRefusal(bool variable,
                                                                           long long number) const {
  const int list = variable ? kVarRegister : kLenRegister;
  const std::string function = SelectedText(variable ? kVarFunction : kLenFunction);
  if (m_nSeries == kKesto && number > 9999) return Refusal{12, "9999", {}, "9999"};
  if (m_nSeries == kOrunel && number > 32767) return Refusal{12, "32767", {}, "32767"};
  if (m_nSeries == kIlkara && (function == kRead || function == kWrite)) {
    const auto windows = Windows(function == kWrite);
    bool inside = windows.empty();
    for (const Window& w : windows) inside = inside || (number >= w.first && number <= w.last);
    if (!inside && windows.size() == 1)
      return Refusal{95, DecimalText(windows[0].first), DecimalText(windows[0].last), DecimalText(windows[0].first)};
    if (!inside) {
      auto range = [](const Window& w) { return DecimalText(w.first) + "-" + DecimalText(w.last); };
      return Refusal{96, range(windows[0]), range(windows[1]), DecimalText(windows[0].first)};
    }
  }
  const std::string shown = SelectedText(list);
  if ((shown == "I1" || shown == "I2" || shown == "O1" || shown == "O2") && number > 99)
    return Refusal{60, "99", {}, DecimalText(Word(variable ? 1 : 8))};
  return std::nullopt;
}

// Take 12000 on a Kesto: under D Register the field gets 9999, which passes. Under I1 the refusal
// names 9999 too, but that exceeds 99, so the field gets 0.
bool CPktMsgVarEditDlg::CheckRegister(bool variable) {
  const int field = variable ? kVarNumber : kLenNumber;
  const std::optional<Refusal> refusal = RegisterRefusal(variable, Number(field));
  if (!refusal) return true;
  EditorMessage(m_project.notifier, refusal->message, refusal->a1, refusal->a2);
  // The text the refusal names, unless the check refuses that too (the
  // series' limit under an I1-O2 register, a stored number above 99): put
  // back, the field would be refused again each time it lost focus, box
  // after box. Then the field's own start value.
  const bool taken = !RegisterRefusal(variable, std::strtoll(refusal->text.c_str(), nullptr, 10));
  SetText(field, taken ? refusal->text : "0");
  FocusField(field);
  return false;
}

// The limit follows the variable's function, not the length's: 512 with *, otherwise 200. If 300
// is typed for a read while 20 is stored, the field goes back to 20.
bool CPktMsgVarEditDlg::CheckConstant() {
  const bool any = SelectedText(kVarFunction) == kAny;
  const int limit = any ? 512 : 200;
  const long long value = Number(kConstant);
  if (value >= 1 && value <= limit) return true;
  EditorMessage(m_project.notifier, 39, any ? "512" : "200");
  // The stored constant, unless it is out of range itself (a length that
  // was never a constant holds 0): restored to that, the field would refuse
  // again each time it lost focus, box after box. Then the field's own
  // start value.
  const int stored = Word(12);
  SetText(kConstant, DecimalText(stored >= 1 && stored <= limit ? stored : 1));
  FocusField(kConstant);
  return false;
}

// Rewrites the format and the coded bytes from the fields. The codes mirror OnInitDialog: a read
// of I2 is 2 + 2 = 4, a write to I2 is 9 + 2 = 11, and Ilkara has D Register alone, hence the
// fixed 7 and 12. A function without a register stores number 0.
void CPktMsgVarEditDlg::Store() {
  m_bytes.resize(kSize, 0);
  m_nFormat = static_cast<std::uint8_t>(Selected(*this, kFormat) + (Checked(kReverse) ? 3 : 0));
  const bool ilkara = m_nSeries == kIlkara;
  auto put = [this](int at, long long value) {
    m_bytes[static_cast<std::size_t>(at)] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    m_bytes[static_cast<std::size_t>(at) + 1] = static_cast<std::uint8_t>(value & 0xFF);
  };
  // The register as the series stores it: an Ilkara D address becomes its
  // mapping index (-1, no window, is stored as FFFF).
  auto registerWord = [&](const std::string& function, long long number) -> long long {
    if (function != kRead && function != kWrite) return 0;
    if (!ilkara) return number;
    const int index = m_project.hw.EncodeMappingRegister(function, static_cast<int>(number));
    return index < 0 ? 0xFFFF : index;
  };

  const std::string var = SelectedText(kVarFunction);
  const int r = Selected(*this, kVarRegister);
  if (var == kRead) m_bytes[0] = static_cast<std::uint8_t>(ilkara ? 7 : 2 + r);
  else if (var == kWrite) m_bytes[0] = static_cast<std::uint8_t>(ilkara ? 12 : 9 + r);
  else m_bytes[0] = 13;
  put(1, registerWord(var, Number(kVarNumber)));

  const std::string len = SelectedText(kLenFunction);
  const int lr = Selected(*this, kLenRegister);
  if (len == kRead) m_bytes[7] = static_cast<std::uint8_t>(ilkara ? 7 : 2 + lr);
  else if (len == kConstantFn) m_bytes[7] = 1;
  else m_bytes[7] = 13;
  put(8, registerWord(len, Number(kLenNumber)));
  put(12, Number(kConstant));
}

void CPktMsgVarEditDlg::ShowValue() {
  SetText(kValueText, m_project.texts.FormatMappingText(0, m_nPacketKind, m_nFormat, m_bytes, m_bytes.size()) + ", " +
                          m_project.texts.FormatMappingText(1, m_nPacketKind, m_nFormat, m_bytes, m_bytes.size()));
}

// A field may have changed without losing the focus, so the checks run again here. The first
// refusal ends them, which keeps it to one message at a time.
bool CPktMsgVarEditDlg::OnOK() {
  if (!CheckRegister(true) || !CheckRegister(false) || !CheckConstant()) return false;
  Store();
  return true;
}

}  // namespace blx::editors
