// Splits a text on a one-character separator into numbered fields. Two
// separators in a row give an empty field; so does one at the end.
#pragma once

#include <string>
#include <vector>

class CStringTokenizer {
 public:
  explicit CStringTokenizer(std::string separator = ",") : m_separator(std::move(separator)) {}

  // Splits text and keeps it as the source; returns its length.
  int Split(const std::string& text);
  // Splits the source again with the current separator; returns the count.
  int Resplit();
  // The field, or empty when index is out of range.
  std::string GetField(int index) const;
  int GetCount() const { return m_count; }
  std::string Join() const;
  bool SetField(int index, const std::string& text);
  void AddField(const std::string& text);
  void Clear();

  // Copies text from pos up to the next separator (or the end) into token;
  // returns the separator's position, or the text length when none follows.
  int NextToken(const std::string& text, int pos, std::string& token) const;

  void SetSeparator(const std::string& separator) { m_separator = separator; }
  const std::string& GetSeparator() const { return m_separator; }
  const std::string& GetSource() const { return m_source; }

 private:
  std::string m_source;
  std::vector<std::string> m_fields;  // entries past m_count are spare
  int m_count = 0;
  std::string m_separator;
};
