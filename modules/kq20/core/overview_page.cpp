/*
 * Fills the overview page's drive, version and station address texts. LoadValues runs on each
 * activation through LoadFromRecord and asks DriveTextsOf for the drive part, which prefers the
 * drive's own identification and otherwise builds the texts from the parameter table and
 * PowerText.
 */
#include "modules/kq20/core/overview_page.h"

#include <cmath>
#include <cstdio>

#include "comm/wire/byte_order.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "modules/framework/core/document/node_record.h"
#include "modules/kq20/core/kq20_document_core.h"
#include "modules/kq20/core/kq20_profile.h"

namespace kq20 {

namespace {

constexpr std::size_t kStationAddrOffset = 16;
// Positions in the parameter table, so the texts depend on the table's order.
constexpr int kTypeCodeEntry = 0, kVersionEntry = 6;

struct PowerRange {
  int first, last;  // a range of codes, each odd/even pair sharing a rating
  const char* const* texts;
};

// Codes 4-33: pairs of 230 V / 460 V by rating.
constexpr const char* kPairRatings[] = {"1.0HP", "2.0HP", "3.0HP", "5.0HP", "7.5HP",
                                        "10HP",  "15HP",  "20HP",  "25HP",  "30HP",
                                        "40HP",  "50HP",  "60HP",  "75HP",  "100HP"};
// Odd codes 35-51: 460 V only.
constexpr const char* kHighRatings[] = {" 460V 125HP", " 460V 150HP", " 460V 175HP",
                                        " 460V 215HP", " 460V 250HP", " 460V 300HP",
                                        " 460V 375HP", " 460V 425HP", " 460V 475HP"};
// Codes 500-518: 575 V.
constexpr const char* k575Ratings[] = {
    " 575V, 0.05HP", " 575V, 0.13HP", " 575V, 0.25HP", " 575V, 0.5HP", " 575V, 1HP",
    " 575V, 2HP",    " 575V, 3HP",    " 575V, 5HP",    " 575V, 7.5HP", " 575V, 10HP",
    " 575V, 15HP",   " 575V, 20HP",   " 575V, 25HP",   " 575V, 30HP",  " 575V, 40HP",
    " 575V, 50HP",   " 575V, 60HP",   " 575V, 75HP",   " 575V, 100HP"};

std::string OrNotAvailable(const std::string& text) { return text.empty() ? "N/A" : text; }

}  // namespace

// The tests run from specific to general, and the broad one below 96 must stay last: it catches
// what the others leave, such as even codes 34-50. Code 7 is odd with index (7 - 4) / 2 = 1,
// giving " 460V 2.0HP"; code 6 shares the index and gives " 230V 2.0HP". The leading space
// separates the text from the model name.
std::string PowerText(int code) {
  if (code >= 4 && code <= 33)
    return std::string(code % 2 ? " 460V " : " 230V ") + kPairRatings[(code - 4) / 2];
  if (code >= 35 && code <= 51 && code % 2) return kHighRatings[(code - 35) / 2];
  // Has to precede the range below 96, which would reduce it to " 440V".
  if (code == 93) return " 460V 5.0HP";
  if (code >= 500 && code <= 518) return k575Ratings[code - 500];
  if (code >= 0 && code < 96) return code % 2 ? " 440V" : " 220V";
  return " Unknown Type";
}

// For an identified drive the parameter table is not consulted, and an empty text shows as N/A.
DriveTexts DriveTextsOf(const CKQ20DocCore& doc) {
  if (doc.DriveIdentification.identified)
    return {OrNotAvailable(doc.DriveIdentification.productType),
            OrNotAvailable(doc.DriveIdentification.revision)};
  const auto& entries = doc.DriveParameterTable.entries;
  DriveTexts texts;
  texts.drive = doc.DriveModelName + PowerText(entries[kTypeCodeEntry].value);
  const DriveParameterEntry& version = entries[kVersionEntry];
  // The version comes from the entry's default value, while the type code above uses the current
  // value.
  const int v = version.defaultValue;
  // Bits 8-9 of the attributes give 0 to 3 decimals: with 0x0200 a value of 123 prints as 1.23.
  // Zero is printed as a plain 0.
  const int decimals = (version.attributes >> 8) & 3;
  char text[32];
  if (v != 0)
    std::snprintf(text, sizeof text, "%.*f", decimals, v / std::pow(10.0, decimals));
  else
    std::snprintf(text, sizeof text, "%d", v);
  texts.version = text;
  return texts;
}

COverViewDlg::COverViewDlg() : fw::COverViewDlg(kModuleName, kTypeCode) {}

bool COverViewDlg::OnSetActive() {
  // Shows what the last Apply of another page read back, and the drive
  // data the drive pages found meanwhile.
  LoadFromRecord();
  return true;
}

void COverViewDlg::LoadValues(const fw::NodeRecord& node) {
  // The base class goes first so that the texts set below have the last word.
  fw::COverViewDlg::LoadValues(node);
  const auto card = node.Block(kCardBlock);
  // A card block shorter than 18 bytes leaves the address text empty.
  m_commAddress =
      card.size() >= kStationAddrOffset + 2 ? std::to_string(fw::GetBE16(&card[kStationAddrOffset])) : "";
  // With no document, or one of another type, the cast gives null and the drive texts stay as they
  // were.
  if (const auto* doc = dynamic_cast<const CKQ20DocCore*>(Document())) {
    const DriveTexts texts = DriveTextsOf(*doc);
    m_drive = texts.drive;
    m_driveVersion = texts.version;
  }
}

}  // namespace kq20
