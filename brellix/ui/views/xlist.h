// XList: Brellix's lists on the grid layer's whole-row adapter, with the
// program's refusal message for a typed text the code page cannot take.
#pragma once

#include "brellix/core/views/list_model.h"
#include "brellix/ui/text_refusal.h"
#include "common/ui/grid_list_adapter.h"

namespace blxui {

class XList : public qrv::grid::ListAdapter {
 public:
  XList(wxWindow* parent, int id, blx::views::ListModel& model, unsigned codePage)
      : ListAdapter(parent, id, model, codePage) {
    onTextRefused = [this](qrv::TextFault fault, const std::string& field) {
      ShowTextRefusal(this, fault, field, qrv::kNoByteLimit);
    };
  }
};

}  // namespace blxui
