// The modal property sheet of one node on a wxNotebook: a tab per page,
// each page's window made the first time it is shown, the change refused
// while the page says no, Apply (enabled while any page is modified) and
// OK applying the created pages only, and the refresh of created pages.
#pragma once

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/notebook.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "modules/framework/core/document/module_ui.h"
#include "modules/framework/core/pages/property_sheet_model.h"
#include "modules/framework/ui/settings_page_panel.h"

namespace fw::ui {

class PropertySheet;

struct SheetPage {
  std::unique_ptr<fw::SettingsPage> page;
  std::string caption;  // as the tab shows it
  // Makes the page's window; null gives an empty panel.
  std::function<SettingsPagePanel*(wxWindow* parent, fw::SettingsPage& page, PropertySheet& sheet)>
      makePanel;
};

class PropertySheet : public wxDialog {
 public:
  PropertySheet(wxWindow* parent, const std::string& title, std::vector<SheetPage> pages,
                fw::ModuleUi& ui);
  // The page windows go before the pages they show (wx would destroy them
  // only after this class's members, the pages, are gone).
  ~PropertySheet() override { DestroyChildren(); }

  // Shows the start page (the first unless set) and runs the sheet.
  int ShowModal() override;
  void SetStartPage(std::size_t index) { m_startPage = index; }
  // The line above the tabs while the device is locked (text when locked,
  // nothing once logged in); asked again whenever a page changes state.
  void SetLockNotice(std::function<std::optional<std::string>()> notice);

  void UpdateApplyButton();
  // Every created page reloads and marks all its fields to be written.
  int QuerySiblings() { return m_model.QuerySiblings(); }
  bool Apply();

  fw::ModuleUi& Ui() { return m_ui; }
  wxNotebook* Notebook() { return m_notebook; }
  fw::PropertySheetModel& Model() { return m_model; }

  static constexpr int ID_NOTEBOOK = 12320;
  // The sheet window's own id, by which test scripts find the modal sheet.
  static constexpr int ID_SHEET = 12321;
  // A control of the sheet. The test scripts name a message box by the
  // same number, as a dialog and never as a control: the two do not meet.
  static constexpr int ID_LOCK_NOTICE = 12322;

 private:
  void CreatePageWindow(std::size_t index);
  // Moves the focus from a control of a page to the tabs, which runs that
  // control's check of what it holds now.
  void LeaveFocusedPage();
  // Grows the sheet when the shown page (or need) asks for more than it has.
  void KeepPageWhole(std::size_t index, wxSize need = wxSize(0, 0));
  // The size every page fits in, with the whole tab row in view: the sheet
  // takes it once, before it shows, so it keeps one size from page to page.
  wxSize PageArea();
  SettingsPagePanel* MakePanel(std::size_t index, wxWindow* holder);
  void OnPageChanging(wxBookCtrlEvent& event);
  void OnPageChanged(wxBookCtrlEvent& event);
  void OnOk(wxCommandEvent& event);
  void OnApply(wxCommandEvent& event);
  void UpdateLockNotice();
  // After a refused Apply: the refusing page in front, its field focused.
  void ShowRefusedPage();

  fw::PropertySheetModel m_model;
  std::vector<SheetPage> m_pages;  // page pointers moved into the model
  fw::ModuleUi& m_ui;
  wxNotebook* m_notebook = nullptr;
  wxButton* m_apply = nullptr;
  wxSizer* m_noticeRow = nullptr;
  wxStaticText* m_notice = nullptr;
  std::function<std::optional<std::string>()> m_lockNotice;
  std::size_t m_startPage = 0;
  wxSize m_pagesBest;  // what the largest page asked for when measured
};

}  // namespace fw::ui
