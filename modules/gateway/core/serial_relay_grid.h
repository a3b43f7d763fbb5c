// MyCug3: the relay table of block 9 on the older "Monitor" page. It holds
// and checks the same rows as the Slave Mode page's table, but edits on a
// single click, has no clipboard, and a locked table keeps its background.
#pragma once

#include "modules/gateway/core/relay_grid.h"

namespace gw {

class MyCug3 : public MyCug3_1 {
 public:
  MyCug3();
  void SetEditable(bool editable);

 protected:
  void OnLClicked(int column, int row, bool down) override;
  void OnKeyDown(int& key) override;
  void OnCharDown(int& character) override;
  bool OnEditFinish(int column, int row, const std::string& text, bool cancelled) override;
  bool CanPasteInto(int, int) const override { return false; }

 private:
  void KeepBackground();
};

}  // namespace gw
