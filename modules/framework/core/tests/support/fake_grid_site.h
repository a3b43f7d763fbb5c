// The window side of a grid, recorded: message boxes, the editor's text,
// redraws.
#pragma once

#include <string>
#include <vector>

#include "common/core/grid/grid_model.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "support/fakes.h"

namespace fwtest {

class FakeGridSite : public fw::GridSite {
 public:
  void Redraw() override { ++redraws; }
  void MessageBox(int id, const std::string& text) override { boxes.push_back({id, text}); }
  void OpenEditor(const std::string& text) override {
    editorOpen = true;
    editorText = text;
  }
  void SetEditorText(const std::string& text) override { editorText = text; }
  void CloseEditor() override { editorOpen = false; }
  std::vector<Box> boxes;
  std::string editorText;
  bool editorOpen = false;
  int redraws = 0;
};

}  // namespace fwtest
