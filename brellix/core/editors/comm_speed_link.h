// Speed setup and detection of "Communication Setting" on a document's
// stored link: its OpenLink and CloseLink, and the serial scan and speed
// request on its own communication library.
#pragma once

#include "brellix/core/editors/comm_set_dlg.h"
#include "brellix/core/transfer_project.h"

namespace blx {

class DocCommSpeedLink : public CommSpeedLink {
 public:
  explicit DocCommSpeedLink(const TransferProject& project) : m_project(project) {}
  int OpenLink() override;
  void CloseLink(int handle) override;
  bool ScanSerialPorts(int handle, int& baudRate, int& formatCode) override;
  bool SendCommSpeedSetup(int handle, int baudRate, int formatCode) override;

 private:
  TransferProject m_project;
};

}  // namespace blx
