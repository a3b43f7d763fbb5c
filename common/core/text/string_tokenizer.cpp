/*
 * Cuts a source text into fields, of which the first m_count in the vector are live. Split stores
 * the source, then Resplit walks it with NextToken and stores each piece through AddField, which
 * reuses spare slots before growing the vector. Edits to fields never reach the source, so Resplit
 * discards them.
 */
#include "common/core/text/string_tokenizer.h"

int CStringTokenizer::Split(const std::string& text) {
  m_source = text;
  Resplit();
  return static_cast<int>(text.size());
}

int CStringTokenizer::NextToken(const std::string& text, int pos, std::string& token) const {
  const auto start = static_cast<std::size_t>(pos < 0 ? 0 : pos);
  if (start >= text.size()) {
    token.clear();
    return static_cast<int>(text.size());
  }
  // An empty separator would match at start itself, so it is taken as none and the rest becomes
  // one field.
  std::size_t hit = m_separator.empty() ? std::string::npos : text.find(m_separator, start);
  if (hit == std::string::npos) hit = text.size();
  token = text.substr(start, hit - start);
  return static_cast<int>(hit);
}

int CStringTokenizer::Resplit() {
  m_count = 0;
  if (m_source.empty()) return 0;
  int pos = 0;
  const int length = static_cast<int>(m_source.size());
  for (;;) {
    std::string field;
    const int hit = NextToken(m_source, pos, field);
    AddField(field);
    // With "a," the separator is hit at 1, below the length 2, so one more round adds the empty
    // last field.
    if (hit >= length) break;
    pos = hit + 1;  // the next field starts one past the separator's start
  }
  return m_count;
}

std::string CStringTokenizer::GetField(int index) const {
  if (index < 0 || index >= m_count) return {};
  return m_fields[static_cast<std::size_t>(index)];
}

std::string CStringTokenizer::Join() const {
  std::string out;
  for (int i = 0; i < m_count; ++i) {
    if (i) out += m_separator;
    out += m_fields[static_cast<std::size_t>(i)];
  }
  return out;
}

bool CStringTokenizer::SetField(int index, const std::string& text) {
  if (index < 0 || index >= m_count) return false;
  m_fields[static_cast<std::size_t>(index)] = text;
  return true;
}

void CStringTokenizer::AddField(const std::string& text) {
  if (static_cast<std::size_t>(m_count) < m_fields.size()) {
    m_fields[static_cast<std::size_t>(m_count)] = text;
  } else {
    m_fields.push_back(text);
  }
  ++m_count;
}

void CStringTokenizer::Clear() {
  // The source is kept, so Resplit can bring its fields back.
  m_fields.clear();
  m_count = 0;
}
