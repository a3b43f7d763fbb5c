// Speed setup and detection of "Communication Setting" on a document's
// stored link: its OpenLink and CloseLink, and the serial scan and speed
// request on its own communication library.
#pragma once

#include "brellix/core/editors/comm_set_dlg.h"

namespace blx {

class CBrellixDoc;

class DocCommSpeedLink : public CommSpeedLink {
 public:
  explicit DocCommSpeedLink(CBrellixDoc& doc) : m_doc(doc) {}
  int OpenLink() override;
  void CloseLink(int handle) override;
  bool ScanSerialPorts(int handle, int& baudRate, int& formatCode) override;
  bool SendCommSpeedSetup(int handle, int baudRate, int formatCode) override;

 private:
  CBrellixDoc& m_doc;
};

}  // namespace blx
