// The EDS file that describes the analog extension modules: one per user
// interface language in the program folder's EDS folder. Its bytes are
// decoded once (UTF-16LE with its mark, UTF-8, else the code page of its
// language) and that one text feeds both views of it: the INI view (the
// product name, the key names of [Params] and [Groups]) and the line reader
// that collects the values, which may span several lines.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kq10 {

// "VarnexR-Side-S_CHT.eds" for 1028, "..._CHS.eds" for 2052, else "..._ENU.eds".
std::string EdsFileName(int languageId);
// <folder>/EDS/<file name>.
std::string EdsPath(const std::string& programFolder, int languageId);
// 950 for 1028, 936 for 2052, else 1252.
unsigned EdsCodePage(int languageId);

// The file's text as UTF-8; nullopt when its bytes are not text in any of
// the encodings it may use.
std::optional<std::string> DecodeEdsBytes(std::string_view bytes, int languageId);

struct EdsContents {
  std::string productName;  // ";" and '"' removed, never empty
  std::vector<std::string> paramKeys, groupKeys;
  std::vector<std::string> paramValues, groupValues;  // in key order
};

// One message box: the string it starts with and its whole text.
struct EdsMessage {
  int stringId = 0;
  std::string text;
};

struct EdsReadResult {
  std::optional<EdsContents> contents;  // nullopt: refused with message
  EdsMessage message;
};

// A decoded text read as the page reads the file.
EdsReadResult ReadEdsText(const std::string& text);
// Decoded first; bytes that are no text are refused with 818.
EdsReadResult ReadEdsBytes(std::string_view bytes, int languageId);
// A file that cannot be read is one without a product name.
EdsReadResult ReadEdsFile(const std::string& path, int languageId);

// Field index of a value split at its commas, as written; empty when absent.
std::string EdsField(const std::string& value, int index);
int EdsFieldCount(const std::string& value);
// The integer at the start of a field (blanks, a sign, decimal digits), 0 for none.
long long EdsFieldNumber(const std::string& field);

}  // namespace kq10
