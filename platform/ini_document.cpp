/*
 * Splits INI text into lines that keep their exact text and line end, tags each with a kind and
 * name, and answers lookups and edits on that list. Parse comes first; FindSection gives a header
 * index, which FindKey, SectionEnd, InsertionPoint and SetKey take as h. Lookups scan the lines
 * unless BuildIndex has run, and Insert, Erase and Parse switch them back to scanning. Those
 * indices are plain positions, so an insertion or removal above one makes it stale. Edits touch
 * only the lines they name, and Serialize joins them all again.
 */
#include "platform/ini_document.h"

#include "platform/text_util.h"

namespace platform {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t'; }

void Classify(IniLine& line, bool first) {
  std::string_view t(line.text);
  // A UTF-8 byte order mark is skipped for matching only; it stays in text, so Serialize still
  // writes it.
  if (first && t.substr(0, 3) == "\xEF\xBB\xBF") t.remove_prefix(3);
  while (!t.empty() && IsSpace(t.front())) t.remove_prefix(1);
  if (t.empty() || t == "\r") {
    line.kind = IniLineKind::Blank;
  } else if (t.front() == ';') {
    line.kind = IniLineKind::Comment;
  } else if (t.front() == '[') {
    const auto close = t.find(']');
    if (close == std::string_view::npos) {
      line.kind = IniLineKind::Other;  // malformed header: kept, never matched
    } else {
      line.kind = IniLineKind::Section;
      // Anything after the first ']' is ignored here but kept in text: "[ Main ] x" is named
      // "Main".
      line.name = Trim(t.substr(1, close - 1));
    }
  } else if (const auto eq = t.find('='); eq != std::string_view::npos) {
    line.kind = IniLineKind::Key;
    line.name = Trim(t.substr(0, eq));
  } else {
    line.kind = IniLineKind::Other;
  }
}

}  // namespace

void IniDocument::Parse(std::string_view s) {
  m_lines.clear();
  m_indexed = false;
  std::size_t pos = 0;
  while (pos < s.size()) {
    const std::size_t end = s.find_first_of("\r\n", pos);
    IniLine line;
    if (end == std::string_view::npos) {
      line.text = std::string(s.substr(pos));
      pos = s.size();
    } else {
      line.text = std::string(s.substr(pos, end - pos));
      // CR LF counts as one line end, a lone CR or LF as one each: "a=1\r\n\rb" gives "a=1", an
      // empty line and "b", the last with an empty eol.
      if (s[end] == '\r' && end + 1 < s.size() && s[end + 1] == '\n') {
        line.eol = "\r\n";
      } else {
        line.eol = std::string(1, s[end]);
      }
      pos = end + line.eol.size();
    }
    Classify(line, m_lines.empty());
    m_lines.push_back(std::move(line));
  }
}

std::string IniDocument::Serialize() const {
  std::string out;
  for (const IniLine& l : m_lines) out += l.text + l.eol;
  return out;
}

void IniDocument::BuildIndex() {
  m_sectionIndex.clear();
  m_keyIndex.clear();
  std::size_t header = npos;  // the section the lines belong to, if it is the first of its name
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    const IniLine& l = m_lines[i];
    if (l.kind == IniLineKind::Section) {
      const auto [it, first] = m_sectionIndex.emplace(ToLowerAscii(l.name), i);
      // A repeated header sets npos so that its keys are not credited to the first section. For
      // "[A]", "x=1", "[a]", "y=2" the index holds a at 0 and, under 0, only x at 1.
      header = first ? i : npos;
    } else if (l.kind == IniLineKind::Key && header != npos) {
      m_keyIndex[header].emplace(ToLowerAscii(l.name), i);
    }
  }
  m_indexed = true;
}

std::size_t IniDocument::FindSection(const std::string& section) const {
  const std::string want = Trim(section);
  if (m_indexed) {
    const auto it = m_sectionIndex.find(ToLowerAscii(want));
    return it == m_sectionIndex.end() ? npos : it->second;
  }
  for (std::size_t i = 0; i < m_lines.size(); ++i) {
    if (m_lines[i].kind == IniLineKind::Section && EqualsNoCase(m_lines[i].name, want)) return i;
  }
  return npos;
}

// A malformed header is of kind Other, so it does not end the section; the last section ends at
// the line count.
std::size_t IniDocument::SectionEnd(std::size_t h) const {
  std::size_t i = h + 1;
  while (i < m_lines.size() && m_lines[i].kind != IniLineKind::Section) ++i;
  return i;
}

// h should come from FindSection: the index holds no keys for a repeated header.
std::size_t IniDocument::FindKey(std::size_t h, const std::string& key) const {
  const std::string want = Trim(key);
  if (m_indexed) {
    const auto keys = m_keyIndex.find(h);
    // A section without keys never got an entry in m_keyIndex.
    if (keys == m_keyIndex.end()) return npos;
    const auto it = keys->second.find(ToLowerAscii(want));
    return it == keys->second.end() ? npos : it->second;
  }
  const std::size_t end = SectionEnd(h);
  for (std::size_t i = h + 1; i < end; ++i) {
    if (m_lines[i].kind == IniLineKind::Key && EqualsNoCase(m_lines[i].name, want)) return i;
  }
  return npos;
}

// Expects a Key line, as it splits at the first '='. From k = " a=b " with its quotes it returns
// a=b with the inner blanks kept; a lone quote is left as it is.
std::string IniDocument::ValueOf(const IniLine& line) {
  const auto eq = line.text.find('=');
  std::string v = Trim(std::string_view(line.text).substr(eq + 1));
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) {
    v = v.substr(1, v.size() - 2);
  }
  return v;
}

std::string IniDocument::Eol() const {
  for (const IniLine& l : m_lines) {
    if (!l.eol.empty()) return l.eol;
  }
  return "\n";
}

// text must hold no line break, since it is stored and classified as one line.
void IniDocument::Insert(std::size_t i, const std::string& text) {
  m_indexed = false;
  // The line before the insertion gets a line end if it had none.
  if (i > 0 && m_lines[i - 1].eol.empty()) m_lines[i - 1].eol = Eol();
  IniLine line;
  line.text = text;
  line.eol = Eol();
  Classify(line, i == 0);
  m_lines.insert(m_lines.begin() + static_cast<std::ptrdiff_t>(i), std::move(line));
}

std::size_t IniDocument::EnsureSection(const std::string& section) {
  std::size_t h = FindSection(section);
  if (h != npos) return h;
  h = m_lines.size();
  // The name is written untrimmed, and a ']' in it would cut it short on reading; the section
  // writers reject that beforehand.
  Insert(h, "[" + section + "]");
  return h;
}

// Never goes above h + 1, even if only blank lines follow the header. With a header at 0, a key at
// 1, a blank at 2 and the next header at 3 it returns 2.
std::size_t IniDocument::InsertionPoint(std::size_t h) const {
  std::size_t end = SectionEnd(h);
  while (end > h + 1 && m_lines[end - 1].kind == IniLineKind::Blank) --end;
  return end;
}

// Removes from up to but not including to; equal bounds remove nothing.
void IniDocument::Erase(std::size_t from, std::size_t to) {
  m_indexed = false;
  m_lines.erase(m_lines.begin() + static_cast<std::ptrdiff_t>(from), m_lines.begin() + static_cast<std::ptrdiff_t>(to));
}

void IniDocument::SetKey(std::size_t h, const std::string& key, const std::string& value) {
  const std::size_t k = FindKey(h, key);
  if (k == npos) {
    Insert(InsertionPoint(h), Trim(key) + "=" + value);
    return;
  }
  // Keep the stored spelling of the name; only the value changes.
  IniLine& line = m_lines[k];
  const auto eq = line.text.find('=');
  std::string head = line.text.substr(0, eq);
  while (!head.empty() && IsSpace(head.back())) head.pop_back();
  // Indentation stays but blanks before '=' go: "  Name = 1" set to 2 becomes "  Name=2".
  // Position, name and eol are unchanged, so a built index still holds.
  line.text = head + "=" + value;
}

}  // namespace platform
