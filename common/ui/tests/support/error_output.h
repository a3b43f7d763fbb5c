// What the program writes on stderr while one of these lives (the explorer
// oracles' findings), for a test to read back.
#pragma once

#include <unistd.h>

#include <cstdio>
#include <sstream>
#include <string>

namespace qrv::test {

class ErrorOutput {
 public:
  ErrorOutput() {
    std::fflush(stderr);
    m_saved = dup(2);
    m_file = std::tmpfile();
    dup2(fileno(m_file), 2);
  }
  ~ErrorOutput() { Restore(); }
  ErrorOutput(const ErrorOutput&) = delete;
  ErrorOutput& operator=(const ErrorOutput&) = delete;

  // Everything written so far; the output goes back to stderr.
  std::string Text() {
    Restore();
    std::rewind(m_file);
    std::ostringstream text;
    for (int c; (c = std::fgetc(m_file)) != EOF;) text << static_cast<char>(c);
    std::fclose(m_file);
    m_file = nullptr;
    return text.str();
  }

 private:
  void Restore() {
    if (m_saved < 0) return;
    std::fflush(stderr);
    dup2(m_saved, 2);
    close(m_saved);
    m_saved = -1;
  }
  int m_saved = -1;
  std::FILE* m_file = nullptr;
};

}  // namespace qrv::test
