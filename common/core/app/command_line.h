// The program's arguments as one text, split into fields. On this system a
// starter hands over an argument vector: its elements after the program,
// joined by one blank, are the argument text (so one element "1028 0 2" and
// three elements 1028, 0, 2 give the same fields). A whole command line in
// the other platform's form (the quoted program path followed by one
// argument text) is read by ParseText.
#pragma once

#include <string>
#include <vector>

#include "common/core/text/string_tokenizer.h"

class CCommandLine {
 public:
  CCommandLine();
  virtual ~CCommandLine() = default;

  void SetSeparator(const std::string& separator) { m_tokenizer.SetSeparator(separator); }
  // Programs here have no extension; a caller may set one to match a name.
  void SetExtension(const std::string& extension) { m_extension = extension; }
  // The application's name, by default the running executable's file name.
  void SetAppName(const std::string& name) { m_appName = name; }

  // Parses this process's arguments (ParseArguments of argv[1..]).
  bool Parse();
  // The elements joined by one blank, split with the separator; false and
  // no fields when there is no argument text.
  bool ParseArguments(const std::vector<std::string>& args);
  // Parses a command line given as one text.
  bool ParseText(const std::string& commandLine);

  std::string GetField(int index) const;
  int GetArgCount() const { return m_argCount; }
  const std::string& GetArguments() const { return m_arguments; }
  // The folder of the running executable, with a trailing '/', whatever
  // path the program was started by.
  std::string GetProgramPrefix() const;

 private:
  CStringTokenizer m_tokenizer{","};
  std::string m_extension;
  std::string m_commandLine;
  std::string m_arguments;
  std::string m_appName;
  int m_argCount = 0;
};
