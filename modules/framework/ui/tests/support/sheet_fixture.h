// What the page-window tests share: a scripted device opened in the
// harness's document, one page in a real sheet, steps run a timer tick
// apart while the sheet is shown, and the small moves a user makes on its
// controls.
#pragma once

#include <wx/app.h>
#include <wx/grid.h>
#include <wx/timer.h>
#include <wx/window.h>

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "modules/framework/core/pages/settings_page.h"
#include "modules/framework/ui/property_sheet.h"
#include "support/fakes.h"
#include "support/harness.h"

namespace fwuitest {

using fwtest::Bytes;

// Runs one step a timer tick, so the sheet repaints between the steps.
class Steps : public wxTimer {
 public:
  void Add(std::function<void()> step) { m_steps.push_back(std::move(step)); }
  void Start() { wxTimer::Start(150); }
  bool Done() const { return m_next == m_steps.size(); }
  void Notify() override {
    if (Done()) return Stop();
    // What the last step queued (a vetoed tab going back, say) is done
    // before the next step looks, however late a loaded machine runs it.
    wxTheApp->ProcessPendingEvents();
    m_steps[m_next++]();
  }

 private:
  std::vector<std::function<void()>> m_steps;
  std::size_t m_next = 0;
};

// The harness's link answers as this one device; the document searches,
// opens node 0 and forgets the requests of the opening. False when the
// node did not open (nothing is forgotten then).
bool OpenDevice(fwtest::Harness& h, const fwtest::FakeDevice& device);

// One sheet page of type Page shown by a Panel window, over the document.
template <typename Page, typename Panel>
std::vector<fw::ui::SheetPage> OnePage(const char* caption, fw::ModuleDocumentCore* doc) {
  std::vector<fw::ui::SheetPage> pages(1);
  pages[0].caption = caption;
  pages[0].page = std::make_unique<Page>();
  pages[0].page->SetDocument(doc);
  pages[0].makePanel = [](wxWindow* parent, fw::SettingsPage& page, fw::ui::PropertySheet& sheet) {
    return new Panel(parent, static_cast<Page&>(page), sheet);
  };
  return pages;
}

// The page of a sheet page list made by OnePage, as its own type.
template <typename Page>
Page* PageOf(std::vector<fw::ui::SheetPage>& pages, std::size_t index = 0) {
  return static_cast<Page*>(pages[index].page.get());
}

// What a choice does when the user picks the item: its selection, then
// its notification.
void Choose(wxWindow& sheet, int id, int index);
// The edit's text set as typed.
void Type(wxWindow& sheet, int id, const char* text);
// The control is there and shown / enabled by itself.
bool Shown(wxWindow& sheet, int id);
bool Enabled(wxWindow& sheet, int id);
// The control's notification of type with value, as its owner gets it.
void Notify(wxWindow* control, wxEventType type, int value);
// A left click on the grid's cell, as the grid reports it, and its effects.
void ClickCell(wxGrid* grid, int row, int col);
// The write requests the link was sent, in order.
std::vector<Bytes> Writes(const fwtest::FakeLink& link);

}  // namespace fwuitest
