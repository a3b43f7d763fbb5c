// The segment dialogs preset from any segment bytes (as a project file can
// hold them), then OK: what they give back stays within its format's
// ranges, and a refused OK gives back the preset unchanged.
#include "brellix/core/brellix_doc.h"
#include "brellix/core/editors/editor_picks.h"
#include "brellix/core/editors/segment_editors.h"
#include "brellix/core/recording_services.h"
#include "fuzz/support/check.h"

using namespace blx::editors;

// The first five bytes choose the dialog and its surroundings and the rest is the segment's bytes;
// one dialog is preset, initialised and confirmed per input.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 5) return 0;
  const int kind = (data[0] & 1) + 1;
  // Takes all seven upper bits, so the port setting bits 4 and 5 also move the series: 0x10 gives
  // 8 % 3 = 2.
  const int series = (data[0] >> 1) % 3;
  const int cls = data[1] % 6 + 1;
  const std::uint8_t format = data[2];
  // The shift binds before the |, so this is a 15-bit little-endian length: 0x10, 0x81 gives
  // 0x0110 = 272. It is capped at the bytes left, and the size check above keeps size - 5 from
  // wrapping.
  const std::size_t length = std::min<std::size_t>(size - 5, data[3] | (data[4] & 0x7F) << 8);
  const Bytes bytes(data + 5, data + 5 + length);
  blx::CBrellixDoc doc;
  doc.Parts().records.comm[blx::kPLCSeries] = series;
  doc.Parts().hw.portSettings = {data[0] & 0x10 ? 2 : 0, data[0] & 0x20 ? 2 : 0, 100, 300, 500, 700};

  if (cls == 1 || cls == 3) {
    CPktMsgEditDlg d(blx::PartsFor<CPktMsgEditDlg>(doc.Parts()));
    d.m_nAddressMode = cls == 3;
    d.m_nFormat = format;
    d.m_bytes = bytes;
    d.OnInitDialog();
    if (d.OnOK()) {
      FUZZ_CHECK(d.m_nFormat >= 1 && d.m_nFormat <= 3);
      FUZZ_CHECK(d.m_bytes.size() <= 64);
    } else {
      FUZZ_CHECK(d.m_bytes == bytes);
    }
  } else if (cls == 2 || cls == 4) {
    CPktMsgVarEditDlg d(blx::PartsFor<CPktMsgVarEditDlg>(doc.Parts()));
    d.m_nSeries = series;
    d.m_nPacketKind = kind;
    d.m_nFormat = format;
    Bytes preset = bytes;
    // Short input is padded with zeros and long input cut, so a refused OK is compared with this
    // preset and not with the raw bytes.
    preset.resize(CPktMsgVarEditDlg::kSize, 0);
    d.m_bytes = preset;
    d.OnInitDialog();
    if (d.OnOK()) {
      // Comes first because the checks below index up to byte 13.
      FUZZ_CHECK(d.m_bytes.size() == 14u);
      FUZZ_CHECK(d.m_nFormat <= 5);
      const int var = d.m_bytes[0], len = d.m_bytes[7];
      FUZZ_CHECK((var >= 2 && var <= 7) || (var >= 9 && var <= 13));
      FUZZ_CHECK((len >= 1 && len <= 7) || len == 13);
      // Kind 1 has the narrower ranges: var 9-13 and len 13 pass for kind 2 only.
      FUZZ_CHECK(kind == 2 || (var >= 2 && var <= 7 && len != 13));
      // High byte first: 0x02, 0x00 is 512, the largest value accepted.
      const int constant = d.m_bytes[12] << 8 | d.m_bytes[13];
      FUZZ_CHECK(constant >= 1 && constant <= 512);
      // Bytes 3-6 and 10-11 are not the dialog's.
      FUZZ_CHECK(std::equal(preset.begin() + 3, preset.begin() + 7, d.m_bytes.begin() + 3));
      FUZZ_CHECK(std::equal(preset.begin() + 10, preset.begin() + 12, d.m_bytes.begin() + 10));
    } else {
      FUZZ_CHECK(d.m_bytes == preset);
    }
  } else if (cls == 5) {
    CPktMsgLenDlg d(blx::PartsFor<CPktMsgLenDlg>(doc.Parts()));
    d.m_nFormat = format;
    d.m_bytes = bytes;
    d.OnInitDialog();
    if (d.OnOK()) {
      FUZZ_CHECK((d.m_nFormat >> 4) >= 1 && (d.m_nFormat >> 4) <= 2);
      FUZZ_CHECK((d.m_nFormat & 0x0F) >= 1 && (d.m_nFormat & 0x0F) <= 2);
      // The high half of the format is the field's width in bytes, so 0x21 must come with exactly
      // two bytes.
      FUZZ_CHECK(d.m_bytes.size() == static_cast<std::size_t>(d.m_nFormat >> 4));
    } else {
      FUZZ_CHECK(d.m_bytes == bytes);
    }
  } else {
    CPktMsgChkDlg d(blx::PartsFor<CPktMsgChkDlg>(doc.Parts()));
    d.m_nFormat = format;
    d.m_bytes = bytes;
    d.OnInitDialog();
    if (d.OnOK()) {
      FUZZ_CHECK((d.m_nFormat >> 4) >= 1 && (d.m_nFormat >> 4) <= 10);
      FUZZ_CHECK((d.m_nFormat & 0x0F) >= 1 && (d.m_nFormat & 0x0F) <= 4);
      // The size is tested before the first byte is read.
      FUZZ_CHECK(d.m_bytes.size() >= 4u && d.m_bytes[0] == 1);
    } else {
      FUZZ_CHECK(d.m_bytes == bytes);
    }
  }
  return 0;
}
