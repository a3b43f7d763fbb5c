// The document template a module hands the host: it makes the module's
// document and view through the module's own factories, so classes that
// several modules name alike never meet in a shared class registry.
#pragma once

#include <wx/docview.h>

#include <functional>
#include <string>

namespace fw::ui {

class CMyMultiDocTemplate : public wxDocTemplate {
 public:
  using DocumentFactory = std::function<wxDocument*()>;
  using ViewFactory = std::function<wxView*()>;

  CMyMultiDocTemplate(wxDocManager* manager, const std::string& moduleName, int resourceId,
                      DocumentFactory makeDocument, ViewFactory makeView);

  int ResourceId() const { return m_resourceId; }

 protected:
  wxDocument* DoCreateDocument() override { return m_makeDocument(); }
  wxView* DoCreateView() override { return m_makeView(); }

 private:
  int m_resourceId;
  DocumentFactory m_makeDocument;
  ViewFactory m_makeView;
};

}  // namespace fw::ui
