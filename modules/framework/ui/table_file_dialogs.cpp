/*
 * Asks for import and export paths in wx file dialogs and shows the overwrite question and file
 * errors over the same parent window. A cancelled chooser yields nullopt, and chosen paths are
 * returned as UTF-8.
 */
#include "modules/framework/ui/table_file_dialogs.h"

#include <wx/app.h>
#include <wx/filedlg.h>
#include <wx/msgdlg.h>  // the style flags

#include "common/ui/box_owner.h"

namespace fw::ui {

namespace {
// The dialog filter without the closing bars that wx does not use.
wxString Wildcard(const std::string& filter) {
  // For example, "Text|*.txt||" becomes "Text|*.txt", the description and pattern pair wx expects.
  std::string text = filter;
  while (!text.empty() && text.back() == '|') text.pop_back();
  return wxString::FromUTF8(text);
}
}  // namespace

// The extension must bring its own dot: ".csv" makes "*.csv" the suggested file name.
std::optional<std::string> TableFileDialogs::AskSavePath(const std::string& filter,
                                                         const std::string& extension) {
  // The overwrite question is the page's own, so the dialog does not ask.
  wxFileDialog dialog(m_parent, wxFileSelectorPromptStr, wxString(), "*" + extension,
                      Wildcard(filter), wxFD_SAVE);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetPath().utf8_string();
}

// The extension is not used here; the filter alone narrows the list, and the dialog accepts only a
// file that exists.
std::optional<std::string> TableFileDialogs::AskOpenPath(const std::string& filter,
                                                         const std::string&) {
  wxFileDialog dialog(m_parent, wxFileSelectorPromptStr, wxString(), wxString(), Wildcard(filter),
                      wxFD_OPEN | wxFD_FILE_MUST_EXIST);
  if (dialog.ShowModal() != wxID_OK) return std::nullopt;
  return dialog.GetPath().utf8_string();
}

bool TableFileDialogs::AskOverwrite(const std::string& text) {
  // Any answer other than OK counts as a refusal.
  return qrv::ShowMessageBox(text, wxTheApp->GetAppDisplayName().utf8_string(), wxOK | wxCANCEL | wxICON_QUESTION,
                             m_parent) == wxOK;
}

void TableFileDialogs::ShowFileError(const std::string& path, const std::string& reason) {
  qrv::ShowMessageBox(path + "\n" + reason, wxTheApp->GetAppDisplayName().utf8_string(), wxOK | wxICON_ERROR,
                      m_parent);
}

}  // namespace fw::ui
