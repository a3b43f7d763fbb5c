// The program's arguments as one text behind the program path, split into
// fields, the way other tools hand them over when they start this program:
// the quoted program path followed by one argument text (quoted, or one
// unquoted word).
#pragma once

#include <string>
#include <vector>

#include "common/core/string_tokenizer.h"

class CCommandLine {
 public:
  CCommandLine();
  virtual ~CCommandLine() = default;

  void SetSeparator(const std::string& separator) { m_tokenizer.SetSeparator(separator); }
  // Programs here have no extension; a caller may set one to match a name.
  void SetExtension(const std::string& extension) { m_extension = extension; }
  // The application's name, by default the running executable's file name.
  void SetAppName(const std::string& name) { m_appName = name; }

  // Parses this process's command line (its argument vector, joined and
  // quoted as a starter would have written it).
  bool Parse();
  // Parses a command line given as one text.
  bool ParseText(const std::string& commandLine);

  std::string GetField(int index) const;
  int GetArgCount() const { return m_argCount; }
  const std::string& GetArguments() const { return m_arguments; }
  // The folder of the running executable, with a trailing '/', whatever
  // path the program was started by.
  std::string GetProgramPrefix() const;

  // The text that a starter's argument vector makes: each element that is
  // empty or holds a blank is put in double quotes, elements joined by one blank.
  static std::string JoinArguments(const std::vector<std::string>& argv);

 private:
  CStringTokenizer m_tokenizer{","};
  std::string m_extension;
  std::string m_commandLine;
  std::string m_arguments;
  std::string m_appName;
  int m_argCount = 0;
};
