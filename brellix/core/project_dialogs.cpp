/*
 * Holds the values behind two dialogs, cutting texts to a character limit and keeping a list
 * selection within range.
 */
#include "brellix/core/project_dialogs.h"

#include "brellix/core/records.h"

namespace blx {

namespace {

// The edits count characters; a cut never splits a UTF-8 sequence.
std::string CutCharacters(const std::string& text, int limit) {
  int count = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Bytes of the form 10xxxxxx continue a character and are not counted.
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // count is the number of characters before this one: with limit 30, the thirty-first lead byte
    // ends the text just ahead of it.
    if (count++ == limit) return text.substr(0, i);
  }
  return text;
}

}  // namespace

ProjectInfoPresenter::ProjectInfoPresenter(const std::string& name, const std::string& description) {
  SetName(name);
  SetDescription(description);
}

void ProjectInfoPresenter::SetName(const std::string& name) { m_name = CutCharacters(name, kNameLimit); }

void ProjectInfoPresenter::SetDescription(const std::string& description) {
  m_description = CutCharacters(description, kDescriptionLimit);
}

ChangePlcTypePresenter::ChangePlcTypePresenter(int family, int index) : m_initial(index) {
  // A family other than these two gets no entries, so Select yields -1 and Result returns the
  // given index.
  if (family == kKesto) m_entries = {"GJ7R/TJ", "NZ7/RZ7"};
  else if (family == kOrunel) m_entries = {"OrunelCPU7XX Series"};
  Select(index);
}

void ChangePlcTypePresenter::Select(int index) {
  m_selection = index >= 0 && index < static_cast<int>(m_entries.size()) ? index : -1;
}

}  // namespace blx
