/*
 * Opens the progress window from a scope's constructor, whose destructor ends it again, and shows
 * a failed write in a plain message box that names no string resource.
 */
#include "modules/framework/core/document/module_ui.h"

#include "common/core/text/write_failure.h"
#include "modules/framework/core/document/string_table.h"

namespace fw {

ProgressScope::ProgressScope(ProgressSink& sink, const std::string& title, int upper,
                             const std::string& text)
    : m_sink(sink), m_upper(upper) {
  m_sink.Begin(title, kProgressCaption, 0, upper, 1, text);
}

void ShowWriteFailure(ModuleUi& ui, const std::string& path, const std::string& reason) {
  ui.MessageBox(IDS_NONE, qrv::WriteFailureText(path, reason));
}

}  // namespace fw
