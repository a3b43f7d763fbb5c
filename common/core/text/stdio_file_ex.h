// A text file read and written line by line in a chosen code page. A file
// that begins with FF FE is read as UTF-16LE; with modeWriteUnicode lines are
// written as UTF-16LE after that mark. Other files are converted between the
// chosen code page and the program's own (the locale's) code page.
//
// A line that cannot be converted is a failure: ReadString and WriteString
// return false and HasError() tells it from the end of the file.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

#include "platform/file_replacement.h"

class CStdioFileEx {
 public:
  enum OpenFlags : unsigned {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    modeCreate = 0x1000,
    modeNoTruncate = 0x2000,
    typeText = 0x4000,
    typeBinary = 0x8000,
    modeWriteUnicode = 0x20000,
  };

  CStdioFileEx() = default;
  // Opens at once; throws std::runtime_error when the file does not open.
  CStdioFileEx(const std::string& path, unsigned flags);
  virtual ~CStdioFileEx();
  CStdioFileEx(const CStdioFileEx&) = delete;
  CStdioFileEx& operator=(const CStdioFileEx&) = delete;

  bool Open(const std::string& path, unsigned flags, std::string* error = nullptr);
  // A file created anew is written to a temporary file and only put in place
  // here, so an export that fails halfway leaves the old file. False when the
  // file could not be completed.
  bool Close();
  // Closes without putting a newly created file in place.
  void Abort();
  bool IsOpen() const { return m_file != nullptr; }

  // -1: the program's own code page.
  void SetCodePage(int codePage) { m_codePage = codePage; }
  int GetCodePage() const { return m_codePage; }

  // One line without its line end (CR LF, LF or a lone trailing CR); false
  // at the end of the file or on a failure (see HasError).
  bool ReadString(std::string& line);
  // Writes the text as given (the caller supplies line ends).
  bool WriteString(const std::string& text);

  bool HasError() const { return !m_error.empty(); }
  const std::string& GetError() const { return m_error; }
  bool IsUnicode() const { return m_isUnicode; }
  unsigned GetOpenFlags() const { return m_openFlags; }
  // Characters in the file: UTF-16 units after the mark for a UTF-16 file,
  // else bytes; 0 when no file is open.
  std::uint64_t GetCharCount() const;

  static bool IsFileUnicode(const std::string& path);
  // The code page of the program's text: the locale's character set, UTF-8
  // (65001) for the plain C locale; 0 when it has no Windows number.
  static unsigned GetCurrentLocaleCodePage();
  // Conversions between UTF-16 and a code page (-1: the program's own).
  // Characters the page cannot hold become "#", except for UTF-8; invalid
  // input gives nullopt.
  static std::optional<std::string> UnicodeToMultiByte(const std::u16string& text, int codePage);
  static std::optional<std::u16string> MultiByteToUnicode(const std::string& text, int codePage);
  // Bytes needed for the text including a terminating NUL; 0 on failure.
  static std::size_t GetMultiByteLength(const std::u16string& text, int codePage);

 private:
  unsigned ProcessFlags(const std::string& path, unsigned flags);
  bool Fail(const std::string& message);
  bool ReadUnicodeLine(std::string& line);

  std::FILE* m_file = nullptr;
  std::string m_path;
  // Open while a new file is written beside its place.
  platform::FileReplacement m_replacement;
  bool m_isUnicode = false;
  unsigned m_openFlags = 0;
  int m_codePage = -1;
  std::uint64_t m_lineNumber = 0;
  std::string m_error;
};
