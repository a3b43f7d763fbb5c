// The wx side of every editor: a dialog whose controls carry the editor's
// control ids as window ids and mirror its EditorForm. Before a handler runs
// the controls' values go into the form (Pull); afterwards the form's texts,
// lists, checks, shown and enabled states and the focused field come back
// to the controls (Push). The editor classes lay their controls out with the
// Add functions and connect the handlers.
#pragma once

#include <wx/dialog.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/core/text/device_text.h"

#include "brellix/core/editors/editor_form.h"
#include "brellix/core/views/list_model.h"

class wxBoxSizer;
class wxSizer;

namespace blxui {

class XList;

class FormDialog : public wxDialog {
 public:
  FormDialog(wxWindow* parent, const std::string& title, blx::editors::EditorForm& form, unsigned codePage);

  // --- Layout: into the current group, one row per control unless a row
  // is open.
  void AddText(int id, const std::string& label, int width = 140, long style = 0);
  void AddChoice(int id, const std::string& label, int width = 140);
  void AddCheck(int id, const std::string& label);
  void AddButton(int id, const std::string& label);
  void AddLabel(const std::string& text);
  // A label whose text is the form's text of its id.
  void AddStatic(int id, const std::string& caption = "");
  // A radio button; first starts a new group.
  void AddRadio(int id, const std::string& label, bool first);
  // A spin button beside a field; its steps go to onSpin.
  void AddSpin(int id);
  XList* AddList(int id, blx::views::ListModel& model, const wxSize& size);
  void BeginGroup(const std::string& label, bool horizontal = false);
  void EndGroup();
  void BeginRow();
  void EndRow();
  // Adds OK and Cancel, shows the form and fits the dialog; OK is the
  // default button, which Return in a field presses.
  void Finish();
  // The same with other buttons (id and label, in their order); wxID_OK is
  // OK, wxID_CANCEL Cancel and any other id goes to onChange. The button of
  // defaultId, if any, is the one Return presses.
  void Finish(const std::vector<std::pair<int, std::string>>& buttons, int defaultId = wxID_NONE);

  // Form to controls and back.
  void Push();
  void Pull();

  // A list choice, check box or button of the form (OK and Cancel aside).
  std::function<void(int id)> onChange;
  // A spin step (+1 up, -1 down); false refuses it.
  std::function<bool(int id, int delta)> onSpin;
  // An edit field lost the focus.
  std::function<void(int id)> onLeave;
  // OK pressed: true closes the dialog with wxID_OK.
  std::function<bool()> onOK;
  // Escape does not close the dialog.
  bool swallowEscape = false;

  // The form's texts are bytes in the code page of the program's language.
  wxString ToWx(const std::string& bytes) const;
  blx::editors::EditorForm& Form() { return m_form; }
  // OK as the button does it (also for the test hook).
  void PressOk();

 private:
  enum class Kind { Text, Choice, Check, Button, List, Label, Spin, Static, Radio };
  struct Entry {
    int id;
    Kind kind;
    wxWindow* window;
    wxWindow* label;
  };
  struct Shown {
    std::string bytes, text;  // the form's bytes and the text shown for them
  };
  struct Refused {
    int id;
    qrv::TextFault fault;
    std::size_t maxBytes;
  };
  wxWindow* Parent() const;
  void Place(wxWindow* label, wxWindow* control, int proportion = 0);
  void Handle(int id);
  // An edit field's text into the form: its own bytes while it stands as
  // shown; a text the code page cannot hold, or longer than the field's
  // limit in bytes, leaves the form alone and is remembered.
  void PullText(int id, const wxString& typed);

  blx::editors::EditorForm& m_form;
  unsigned m_codePage;
  std::vector<Entry> m_entries;
  std::vector<wxSizer*> m_sizers;
  std::vector<wxWindow*> m_parents;
  bool m_pushing = false;
  std::map<int, Shown> m_shown;
  std::map<int, std::string> m_labels;  // the edit fields' captions, as refusals name them
  std::set<int> m_unencoded;  // fields whose typed text the form could not take
  std::optional<Refused> m_refused;
};

}  // namespace blxui
