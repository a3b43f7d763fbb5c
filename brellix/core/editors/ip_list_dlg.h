// "IP List" (dialog 137) of Brellix without a toolkit: the remembered
// addresses of Config/IPList.ini beside the program, Add, Delete, the
// selection and OK, which also adds the field's address and saves.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/core/net/ip_list_editor.h"
#include "common/core/text/write_failure.h"

namespace blx {

// The entries of [IPList] IP1..IPCount in key order; a key the count names
// but the file lacks gives an empty entry. The section is read once and the
// walk ends at the highest IPn key present, whatever the count claims, and
// after 65535 entries at most.
std::vector<std::string> LoadBrellixIPList(const std::string& path);

class CIPListDlg : public qrv::IpListEditor {
 public:
  static constexpr int kDialogId = 137;
  static constexpr int kAddress = 1800;
  static constexpr int kList = 1801;
  static constexpr int kAdd = 1803;
  static constexpr int kDelete = 1804;
  static constexpr int kOk = 1, kCancel = 2;

  // path: Config/IPList.ini beside the program.
  explicit CIPListDlg(std::string path) : m_path(std::move(path)) {}
  std::string Caption() const { return "IP List"; }

  void OnInitDialog();
  // Adds the field's address, saves the list and keeps the chosen address.
  bool OnOK();

  int m_nCount = 0;
  std::uint32_t m_dwAddress = 0;  // first field in the highest byte
  bool IsEnabled(int id) const;
  // False when OK could not write the file; SaveFailure says which and why.
  bool Saved() const { return m_saved; }
  const qrv::WriteFailures& SaveFailure() const { return m_saveFailure; }

 private:
  std::string m_path;
  bool m_saved = true;
  qrv::WriteFailures m_saveFailure;
};

}  // namespace blx
