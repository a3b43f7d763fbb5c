// Typed access to one INI file. Every call goes to the file (nothing is
// cached), so two objects on the same file see each other's writes at once.
// Numbers are written and parsed in the C locale, whatever the user's locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/core/ini/int_geometry.h"

using IniPoint = qrv::IntPoint;
using IniRect = qrv::IntRect;

class CIni {
 public:
  // Called for each string of a double-NUL list; false stops the walk.
  using SubStrProc = bool (*)(const std::string& text, void* userData);

  CIni() = default;
  explicit CIni(std::string path) : m_path(std::move(path)) {}
  virtual ~CIni() = default;

  void SetPathName(const std::string& path) { m_path = path; }
  const std::string& GetPathName() const { return m_path; }

  // Strings.
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& def = "") const;
  bool WriteString(const std::string& section, const std::string& key,
                   const std::string& value) const;
  bool AppendString(const std::string& section, const std::string& key,
                    const std::string& text) const;

  // Numbers: bases 2, 8 and 16; any other base is 10.
  int GetInt(const std::string& section, const std::string& key, int def, int base = 10) const;
  unsigned GetUInt(const std::string& section, const std::string& key, unsigned def,
                   int base = 10) const;
  bool WriteInt(const std::string& section, const std::string& key, int value,
                int base = 10) const;
  bool WriteUInt(const std::string& section, const std::string& key, unsigned value,
                 int base = 10) const;
  bool IncreaseInt(const std::string& section, const std::string& key, int increment = 1,
                   int base = 10) const;
  bool IncreaseUInt(const std::string& section, const std::string& key, unsigned increment = 1,
                    int base = 10) const;

  bool GetBool(const std::string& section, const std::string& key, bool def) const;
  bool WriteBool(const std::string& section, const std::string& key, bool value) const;
  bool InvertBool(const std::string& section, const std::string& key) const;

  char GetChar(const std::string& section, const std::string& key, char def) const;
  bool WriteChar(const std::string& section, const std::string& key, char c) const;

  double GetDouble(const std::string& section, const std::string& key, double def) const;
  // precision > 0: that many digits after the point; otherwise "%f".
  bool WriteDouble(const std::string& section, const std::string& key, double value,
                   int precision = -1) const;
  bool IncreaseDouble(const std::string& section, const std::string& key, double increment,
                      int precision = -1) const;

  // Byte blocks as hex pairs. Without a buffer: the number of bytes from
  // offset on; with one: the bytes copied (at most size). 0 for a value that
  // is not all hex digits or an offset past its end.
  std::size_t GetDataBlock(const std::string& section, const std::string& key, void* buffer,
                           std::size_t size, std::size_t offset = 0) const;
  std::vector<std::uint8_t> GetDataBlock(const std::string& section,
                                         const std::string& key) const;
  bool WriteDataBlock(const std::string& section, const std::string& key, const void* data,
                      std::size_t count) const;
  bool AppendDataBlock(const std::string& section, const std::string& key, const void* data,
                       std::size_t count) const;

  IniPoint GetPoint(const std::string& section, const std::string& key,
                    IniPoint def = {}) const;
  bool WritePoint(const std::string& section, const std::string& key, IniPoint pt) const;
  IniRect GetRect(const std::string& section, const std::string& key, IniRect def = {}) const;
  bool WriteRect(const std::string& section, const std::string& key, IniRect rc) const;

  // Arrays: split on the delimiter (nullptr means ","), items trimmed, empty
  // items dropped.
  void GetArray(const std::string& section, const std::string& key,
                std::vector<std::string>* items, const char* delimiter = ",") const;
  // Writes the first count items (all when count < 0 or too large).
  bool WriteArray(const std::string& section, const std::string& key,
                  const std::vector<std::string>& items, int count = -1,
                  const char* delimiter = ",") const;

  // Keys and sections.
  bool IsKeyExist(const std::string& section, const std::string& key) const;
  bool IsSectionExist(const std::string& section) const;
  void GetSectionNames(std::vector<std::string>* names) const;
  void GetKeyLines(const std::string& section, std::vector<std::string>* lines) const;
  void GetKeyNames(const std::string& section, std::vector<std::string>* names) const;
  bool DeleteKey(const std::string& section, const std::string& key) const;
  bool DeleteSection(const std::string& section) const;
  bool CopyKey(const std::string& srcSection, const std::string& srcKey,
               const std::string& destSection, const std::string& destKey,
               bool failIfExist) const;
  bool MoveKey(const std::string& srcSection, const std::string& srcKey,
               const std::string& destSection, const std::string& destKey,
               bool failIfExist) const;
  bool CopySection(const std::string& src, const std::string& dest, bool failIfExist) const;
  bool MoveSection(const std::string& src, const std::string& dest, bool failIfExist) const;

  // Helpers, also used by the readers above.
  // Walks a double-NUL list held in list (bounded by its size).
  static bool ParseDNTString(std::string_view list, SubStrProc callback, void* userData);
  static bool StringToBool(std::string_view text, bool def);
  static std::vector<std::string> SplitString(std::string_view text, const char* delimiter,
                                              bool trim);
  // Removes blanks, tabs, CR and LF at both ends; true when anything went.
  static bool TrimString(std::string& text);
  static std::string ToBinaryString(std::uint64_t value, std::size_t maxDigits = 64);
  static std::string FormatNumber(std::uint32_t value, int base);
  // The 32-bit strtoul rules: leading blanks, a sign, "0x" in base 16;
  // stops at the first non-digit; saturates at 0xFFFFFFFF.
  static std::uint32_t ParseUInt32(std::string_view text, int base);

 private:
  // The value (at most its first 64 bytes), or empty when missing.
  std::string NumberText(const std::string& section, const std::string& key) const;

  std::string m_path;
};
