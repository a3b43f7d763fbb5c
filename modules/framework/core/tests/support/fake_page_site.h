// The window side of a settings page, recorded: modified calls, message
// boxes, and the moves of values (a failing range check on demand).
#pragma once

#include <vector>

#include "modules/framework/core/pages/settings_page.h"
#include "support/fakes.h"

namespace fwtest {

class FakePageSite : public fw::PageSite {
 public:
  void SetModified(bool on) override { modified.push_back(on); }
  fw::BoxAnswer MessageBox(int id, const std::string& text, fw::BoxStyle) override {
    boxes.push_back({id, text});
    return fw::BoxAnswer::Ok;
  }
  bool UpdateData(bool save) override {
    (save ? saves : loads)++;
    return !save || valid;
  }
  void FocusControl(int controlId) override { focused.push_back(controlId); }
  std::vector<bool> modified;
  std::vector<int> focused;
  std::vector<Box> boxes;
  int loads = 0, saves = 0;
  bool valid = true;
};

}  // namespace fwtest
