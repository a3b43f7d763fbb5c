// The landed-value oracle, without a window: a text a user typed into a
// text field of a sheet or dialog, committed (the field still shows it) and
// then applied with no box, must be in the device's record as shown.
// Which texts are judged is told by the field, not by the text: a field
// whose own text before the typing (the device's value) the record holds as
// text keeps text, and every text typed into it must be where that one was
// (a name typed as "12:61" as much as one typed as "Pump hall"); a field
// that showed a number keeps a number and is not judged as text; one that
// showed nothing is judged on texts no number holds. A text the device
// holds cut, or not at all, is a finding that names the field, what it
// showed and what landed.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "automation/core/device_record.h"

namespace qrv::explore {

// Whether the text is one only a field that keeps text takes: printable
// ASCII, with a letter that no decimal or hexadecimal number holds.
bool JudgedAsText(const std::string& shown);

// Where a record holds a text: the block (in ReadDeviceBlocks' order) and
// the offset of its first byte.
struct TextPlace {
  std::size_t block = 0, offset = 0;
  bool operator==(const TextPlace&) const = default;
};

// How a field keeps what it shows in the device's record, told by what it
// showed before the user's typing.
struct KeptText {
  enum class As {
    Number,     // a number as fields show one: kept as its bytes, not judged
    Text,       // a text the record holds, ended by a zero: at places
    Untold,     // nothing, or a text the record holds in another form:
                // a text no number holds is judged (JudgedAsText)
  };
  As as = As::Untold;
  std::vector<TextPlace> places;  // As::Text: every place the record holds it
  std::size_t blockCount = 0;     // how many blocks the places were found among
};
KeptText KeptFrom(const std::string& before, const std::vector<Bytes>& blocks);

// Whether a text typed into a field kept so is judged.
bool Judged(const KeptText& kept, const std::string& shown);

// Empty when the text (blanks around it aside) is in one of the blocks;
// else the finding, with the longest start of it that the blocks hold as
// what landed (a text cut at its end shows as that start).
std::string NotLanded(const std::string& where, const std::string& shown, const std::vector<Bytes>& blocks);

// The same for a field that keeps text: the text must be at one of its
// places, ended by a zero or the block's end; else the finding names what
// the first place holds. Blocks read otherwise than the places were found
// (another count) are searched as NotLanded does.
std::string NotLandedAt(const std::string& where, const std::string& shown, const KeptText& kept,
                        const std::vector<Bytes>& blocks);

}  // namespace qrv::explore
