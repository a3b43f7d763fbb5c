#include "modules/framework/ui/module_template.h"

namespace fw::ui {

// No filter and no extension: module documents are never opened from files.
CMyMultiDocTemplate::CMyMultiDocTemplate(wxDocManager* manager, const std::string& moduleName,
                                         int resourceId, DocumentFactory makeDocument,
                                         ViewFactory makeView)
    : wxDocTemplate(manager, wxString::FromUTF8(moduleName), "", "", "",
                    wxString::FromUTF8(moduleName), wxString::FromUTF8(moduleName), nullptr,
                    nullptr, wxTEMPLATE_INVISIBLE),
      m_resourceId(resourceId),
      m_makeDocument(std::move(makeDocument)),
      m_makeView(std::move(makeView)) {}

}  // namespace fw::ui
