/*
 * Gets the argument text either from the process's own argument vector or from a command line
 * given as one text, and splits it into fields. Parse reads the vector and passes it to
 * ParseArguments; ParseText looks for the program name and takes what follows it. The separator,
 * and for ParseText the name and extension, must be set before parsing, since they are used at
 * that moment.
 */
#include "common/core/app/command_line.h"

#include "platform/file_util.h"
#include "platform/paths.h"
#include "platform/text_util.h"

CCommandLine::CCommandLine() : m_appName(platform::BaseName(platform::ProgramPath())) {}

bool CCommandLine::Parse() {
  std::vector<std::string> args;
  if (auto bytes = platform::ReadFileBytes("/proc/self/cmdline")) {
    std::string all(bytes->begin(), bytes->end());
    std::size_t pos = 0;
    while (pos < all.size()) {
      // Each argument ends with a NUL, so two in a row yield an empty argument, which is kept; a
      // last piece without one is taken up to the end.
      std::size_t end = all.find('\0', pos);
      if (end == std::string::npos) end = all.size();
      args.push_back(all.substr(pos, end - pos));
      pos = end + 1;
    }
  }
  if (!args.empty()) args.erase(args.begin());  // the program itself
  return ParseArguments(args);
}

bool CCommandLine::ParseArguments(const std::vector<std::string>& args) {
  m_argCount = 0;
  m_arguments.clear();
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) m_arguments += ' ';
    m_arguments += args[i];
  }
  m_commandLine = m_arguments;
  if (m_arguments.empty()) {
    m_tokenizer.Split("");
    return false;
  }
  m_tokenizer.Split(m_arguments);
  m_argCount = m_tokenizer.GetCount();
  return true;
}

bool CCommandLine::ParseText(const std::string& commandLine) {
  m_argCount = 0;
  m_arguments.clear();
  std::string line = commandLine;
  while (!line.empty() && line.front() == '"') line.erase(0, 1);
  while (!line.empty() && line.back() == '"') line.pop_back();
  m_commandLine = line;

  const std::string program = m_appName + m_extension;
  const long p = static_cast<long>(
      platform::ToUpperAscii(line).find(platform::ToUpperAscii(program)));
  const long found = (program.empty() || p == static_cast<long>(std::string::npos)) ? -1 : p;
  const long e = found + static_cast<long>(program.size());

  const auto qPos = line.rfind('"');
  const long q = qPos == std::string::npos ? -1 : static_cast<long>(qPos);
  const auto bPos = line.rfind(' ');
  const long b = bPos == std::string::npos ? -1 : static_cast<long>(bPos);
  // With program name prog, the line "/opt/prog" "1,2" loses its outer quotes first; its last
  // quote then lies beyond the name, and 1,2 follows it. In "/opt/prog" 1,2 the last quote
  // directly ends the name, so the text is taken after the blank behind it. That blank must be the
  // line's last, so unquoted arguments containing blanks return false.
  if (q > e) {
    m_arguments = line.substr(static_cast<std::size_t>(q) + 1);
  } else if (b > e && q >= 0 && b == q + 1) {
    m_arguments = line.substr(static_cast<std::size_t>(b) + 1);
  } else {
    return false;
  }
  m_tokenizer.Split(m_arguments);
  m_argCount = m_tokenizer.GetCount();
  return true;
}

std::string CCommandLine::GetField(int index) const { return m_tokenizer.GetField(index); }

std::string CCommandLine::GetProgramPrefix() const {
  return platform::ProgramFolder() + "/";
}
