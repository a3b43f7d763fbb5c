#include "modules/framework/ui/wx_module_ui.h"

#include <wx/app.h>
#include <wx/filedlg.h>
// The generic message box stands on wx/msgdlg.h, which it does not include.
#include <wx/msgdlg.h>
#include <wx/generic/msgdlgg.h>
#include <wx/utils.h>

#include "modules/framework/core/document/string_table.h"
#include "common/core/app/scripted_choosers.h"
#include "common/ui/box_owner.h"
#include "modules/framework/ui/module_language.h"

namespace fw::ui {

wxWindow* ModalParent() {
  // The host's pick while a project opens, else the active window when it
  // is shown and stays (a progress window just finished does not), else the
  // main window.
  return qrv::BoxOwner();
}

std::string WxFileFilter(const std::string& filter) {
  std::string out = filter;
  while (!out.empty() && out.back() == '|') out.pop_back();
  return out;
}

namespace {

fw::BoxAnswer MessageBoxAnswer(int result) {
  return result == wxID_YES ? fw::BoxAnswer::Yes
         : result == wxID_NO ? fw::BoxAnswer::No
         : result == wxID_CANCEL ? fw::BoxAnswer::Cancel
                             : fw::BoxAnswer::Ok;
}

}  // namespace

fw::BoxAnswer WxModuleUi::MessageBox(int stringId, const std::string& text, fw::BoxStyle style) {
  const std::string shown =
      stringId == fw::IDS_NONE ? text : CurrentModuleLanguage().StringOr(stringId, text);
  const long flags = style == fw::BoxStyle::YesNoQuestion      ? (wxYES_NO | wxICON_QUESTION)
                     : style == fw::BoxStyle::OkCancelQuestion ? (wxOK | wxCANCEL | wxICON_QUESTION)
                                                               : (wxOK | wxICON_EXCLAMATION);
  wxGenericMessageDialog box(ModalParent(), wxString::FromUTF8(shown),
                             wxString::FromUTF8(m_caption), flags);
  return MessageBoxAnswer(box.ShowModal());
}

void WxModuleUi::ShowFileError(const std::string& path, const std::string& reason) {
  MessageBox(fw::IDS_NONE, path + "\n" + reason);
}

namespace {

// The desktop's titles of its choosers: the modules' files have no name of
// their own for them.
const char* const kSaveTitle = "Save As";
const char* const kOpenTitle = "Open";

// A test script's answer in place of the chooser: nullopt when none waits.
std::optional<std::optional<std::string>> ScriptedPath() {
  auto answer = qrv::TakeChooserAnswer();
  if (!answer) return std::nullopt;
  return answer->empty() ? std::optional<std::string>() : std::optional<std::string>(*answer);
}

}  // namespace

std::optional<std::string> WxModuleUi::AskSavePath(const std::string& filter,
                                                   const std::string& extension) {
  if (auto scripted = ScriptedPath()) return *scripted;
  const wxString name = extension.empty() ? wxString() : "*." + wxString::FromUTF8(extension);
  wxFileDialog chooser(ModalParent(), kSaveTitle, wxString(), name,
                       wxString::FromUTF8(WxFileFilter(filter)),
                       wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  if (chooser.ShowModal() != wxID_OK) return std::nullopt;
  return chooser.GetPath().utf8_string();
}

std::optional<std::string> WxModuleUi::AskSaveAsPath(const std::string& filter,
                                                     const std::string& fileName) {
  if (auto scripted = ScriptedPath()) return *scripted;
  // The toolkit's chooser puts the focus in its name field, which holds the
  // name offered; once it is up it is brought to the front, so that the
  // window manager gives it the keyboard too (Ctrl+S came from the main
  // window).
  wxFileDialog chooser(ModalParent(), kSaveTitle, wxString(), wxString::FromUTF8(fileName),
                       wxString::FromUTF8(WxFileFilter(filter)), wxFD_SAVE | wxFD_OVERWRITE_PROMPT);
  chooser.CallAfter([&chooser] { chooser.Raise(); });
  if (chooser.ShowModal() != wxID_OK) return std::nullopt;
  return chooser.GetPath().utf8_string();
}

std::optional<std::string> WxModuleUi::AskOpenPath(const std::string& filter,
                                                   const std::string& extension) {
  if (auto scripted = ScriptedPath()) return *scripted;
  wxFileDialog chooser(ModalParent(), kOpenTitle, wxString(), "*." + wxString::FromUTF8(extension),
                       wxString::FromUTF8(WxFileFilter(filter)),
                       wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (chooser.ShowModal() != wxID_OK) return std::nullopt;
  return chooser.GetPath().utf8_string();
}

void WxModuleUi::SetWaitCursor(bool busy) {
  if (busy) {
    ++m_busy;
    wxBeginBusyCursor();
  } else if (m_busy > 0) {
    --m_busy;
    wxEndBusyCursor();
  }
}

}  // namespace fw::ui
