/*
 * Builds dialogs from rows, groups and controls and keeps the controls in step with a form object
 * that holds the values. A derived dialog adds its controls, sets the callbacks and calls Finish
 * last. After that a user action follows one path: the controls are read into the form, a callback
 * applies the rules, and the form is written back to the controls. A flag set during that writing
 * keeps events it causes from starting the path again. Text that cannot be stored in the device's
 * code page stays in its field and blocks OK.
 */
#include "brellix/ui/editors/form_dialog.h"
#include "brellix/ui/editors/shown_controls_fit.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/spinbutt.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>

#include <algorithm>
#include <cctype>

#include "brellix/ui/views/xlist.h"
#include "brellix/ui/text_refusal.h"
#include "common/ui/byte_text.h"
#include "common/ui/centre_on_owner.h"
#include "common/ui/field_leave.h"
#include "common/ui/typed_key_refusal.h"

namespace blxui {

// The two stacks start with the dialog and its top sizer, so their back() is valid from the first
// added control. The form is kept by reference and must outlive the dialog.
FormDialog::FormDialog(wxWindow* parent, const std::string& title, blx::editors::EditorForm& form,
                       unsigned codePage)
    : wxDialog(parent, wxID_ANY, wxString(), wxDefaultPosition, wxDefaultSize, wxDEFAULT_DIALOG_STYLE),
      m_form(form),
      m_codePage(codePage) {
  SetTitle(ToWx(title));
  auto* top = new wxBoxSizer(wxVERTICAL);
  SetSizer(top);
  m_sizers.push_back(top);
  m_parents.push_back(this);

  // Command events travel up from the child controls to the dialog, so one binding per event type
  // serves every control, told apart by id.
  Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { Handle(e.GetId()); });
  Bind(wxEVT_CHECKBOX, [this](wxCommandEvent& e) { Handle(e.GetId()); });
  Bind(wxEVT_RADIOBUTTON, [this](wxCommandEvent& e) { Handle(e.GetId()); });
  // OK needs its own path because it can be refused. Cancel is skipped on to wxDialog, whose
  // default handling closes the window without reading the fields.
  Bind(wxEVT_BUTTON, [this](wxCommandEvent& e) {
    if (e.GetId() == wxID_OK) PressOk();
    else if (e.GetId() == wxID_CANCEL) e.Skip();
    else Handle(e.GetId());
  });
  // An event that is not skipped ends here, which is how Escape is kept from closing the dialog.
  Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& e) {
    if (swallowEscape && e.GetKeyCode() == WXK_ESCAPE) return;
    e.Skip();
  });
}

// Texts of the form are bytes in the device's code page, so they are decoded to UTF-8 before wx
// gets them.
wxString FormDialog::ToWx(const std::string& bytes) const {
  return wxString::FromUTF8(qrv::DecodeDeviceText(bytes, m_codePage));
}

// Passes on both the typed text and what Push last showed with its bytes, so that an untouched
// field can give back its exact bytes. A FieldLimit of 20 allows 20 bytes, and 0 or less means no
// limit. On a fault the form keeps its old text and the id is marked, which stops Push from
// overwriting what the user typed.
void FormDialog::PullText(int id, const wxString& typed) {
  const auto shown = m_shown.find(id);
  const int chars = m_form.FieldLimit(id).chars;
  const std::size_t limit = chars > 0 ? static_cast<std::size_t>(chars) : qrv::kNoByteLimit;
  std::string bytes;
  const qrv::TextFault fault =
      qrv::TakeTypedText(typed.utf8_string(), shown != m_shown.end() ? shown->second.text : "",
                         shown != m_shown.end() ? shown->second.bytes : "", limit, m_codePage,
                         bytes);
  if (fault == qrv::TextFault::None) {
    m_unencoded.erase(id);
    m_form.SetText(id, std::move(bytes));
    return;
  }
  m_unencoded.insert(id);
  // Only the first fault is kept. Fields are read in the order they were added, so OK names the
  // first faulty field in that order.
  if (!m_refused) m_refused = Refused{id, fault, limit};
}

wxWindow* FormDialog::Parent() const { return m_parents.back(); }

// In a horizontal sizer the label and control join the row that is already open. In a vertical one
// they get a row of their own, with a fixed label width so that the controls line up.
void FormDialog::Place(wxWindow* label, wxWindow* control, int proportion) {
  wxSizer* sizer = m_sizers.back();
  // wxStaticBoxSizer derives from wxBoxSizer, so a group made horizontal is treated like a row
  // here.
  auto* box = dynamic_cast<wxBoxSizer*>(sizer);
  if (box && box->GetOrientation() == wxHORIZONTAL) {
    // A row's first caption lines up with the captions of the plain rows.
    if (label && sizer->IsEmpty()) label->SetMinSize(wxSize(112, -1));
    if (label) sizer->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
    sizer->Add(control, proportion, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    return;
  }
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  if (label) {
    label->SetMinSize(wxSize(120, -1));
    row->Add(label, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 4);
  }
  row->Add(control, 1, wxALIGN_CENTER_VERTICAL | wxALL, 3);
  sizer->Add(row, proportion, wxEXPAND);
}

void FormDialog::AddText(int id, const std::string& label, int width, long style) {
  // The label is kept for the message shown when OK refuses the field.
  m_labels[id] = qrv::DecodeDeviceText(label, m_codePage);
  const auto limit = m_form.FieldLimit(id);
  auto* text = new wxTextCtrl(Parent(), id, wxString(), wxDefaultPosition, wxSize(width, -1), style);
  // The limit counts the bytes of the language's code page.
  if (limit.chars > 0 && !(style & wxTE_MULTILINE)) qrv::LimitDeviceBytes(text, static_cast<std::size_t>(limit.chars));
  // Typing and pasting follow the field's current limits (they change with
  // a format).
  qrv::RefuseCharacters(*text, [this, id](wxUniChar key) {
    const auto now = m_form.FieldLimit(id);
    // The limits are asked again at each key. With digits set "7" passes and "A" does not; with
    // hex set "A" passes and "G" does not.
    if (m_form.IsReadOnly(id)) return false;
    if (now.digits && !(key >= '0' && key <= '9')) return false;
    // The ASCII test has to come first, because isxdigit is undefined for values beyond the
    // unsigned char range.
    if (now.hex && !(key.IsAscii() && std::isxdigit(static_cast<int>(key.GetValue())))) return false;
    return true;
  });
  // A field is checked when the user leaves it for another place in the
  // dialog, not when the dialog goes (Cancel, Escape, its close) and takes
  // the focus along: those never check, nor bring a box after it.
  qrv::BindLeaveCheck(*text, [this, id] {
    if (IsBeingDeleted() || !onLeave || m_pushing || !IsShown()) return;
    // The check waits until the focus change is over, since it may open a box or move the focus
    // itself. By then the dialog may have been hidden, hence the second IsShown test.
    CallAfter([this, id] {
      if (!IsShown()) return;
      Pull();
      onLeave(id);
      Push();
    });
  });
  wxWindow* caption = label.empty() ? nullptr : new wxStaticText(Parent(), wxID_ANY, ToWx(label));
  Place(caption, text);
  // The entry ties the id to the window and its caption. Pull and Push walk these entries in the
  // order they were added.
  m_entries.push_back({id, Kind::Text, text, caption});
}

void FormDialog::AddChoice(int id, const std::string& label, int width) {
  auto* choice = new wxChoice(Parent(), id, wxDefaultPosition, wxSize(width, -1));
  wxWindow* caption = label.empty() ? nullptr : new wxStaticText(Parent(), wxID_ANY, ToWx(label));
  Place(caption, choice);
  m_entries.push_back({id, Kind::Choice, choice, caption});
}

void FormDialog::AddCheck(int id, const std::string& label) {
  auto* check = new wxCheckBox(Parent(), id, ToWx(label));
  Place(nullptr, check);
  m_entries.push_back({id, Kind::Check, check, nullptr});
}

void FormDialog::AddButton(int id, const std::string& label) {
  auto* button = new wxButton(Parent(), id, ToWx(label));
  Place(nullptr, button);
  m_entries.push_back({id, Kind::Button, button, nullptr});
}

// Fixed text gets no entry, so the form cannot change, hide or disable it.
void FormDialog::AddLabel(const std::string& text) {
  auto* label = new wxStaticText(Parent(), wxID_ANY, ToWx(text));
  Place(nullptr, label);
}

void FormDialog::AddStatic(int id, const std::string& caption) {
  auto* text = new wxStaticText(Parent(), id, wxString());
  wxWindow* label = caption.empty() ? nullptr : new wxStaticText(Parent(), wxID_ANY, ToWx(caption));
  Place(label, text);
  m_entries.push_back({id, Kind::Static, text, label});
}

// The first button opens a new radio group, and the ones added after it with first false join that
// group. Forgetting it would merge two sets into one.
void FormDialog::AddRadio(int id, const std::string& label, bool first) {
  auto* radio = new wxRadioButton(Parent(), id, ToWx(label), wxDefaultPosition, wxDefaultSize, first ? wxRB_GROUP : 0);
  Place(nullptr, radio);
  m_entries.push_back({id, Kind::Radio, radio, nullptr});
}

void FormDialog::AddSpin(int id) {
  auto* spin = new wxSpinButton(Parent(), id, wxDefaultPosition, wxDefaultSize, wxSP_VERTICAL);
  // The field beside it holds the position; the button only reports steps.
  spin->SetRange(-1000000, 1000000);
  spin->SetValue(0);
  // The field is read first so that a step starts from what was just typed. Without onSpin a step
  // counts as accepted; a refused one is vetoed, so the button's own position stays.
  auto step = [this, id](wxSpinEvent& e, int delta) {
    Pull();
    const bool ok = !onSpin || onSpin(id, delta);
    Push();
    if (!ok) e.Veto();
  };
  spin->Bind(wxEVT_SPIN_UP, [step](wxSpinEvent& e) { step(e, 1); });
  spin->Bind(wxEVT_SPIN_DOWN, [step](wxSpinEvent& e) { step(e, -1); });
  Place(nullptr, spin);
  m_entries.push_back({id, Kind::Spin, spin, nullptr});
}

// The list works on the model itself, so Pull skips it and Push sets just its visibility and
// enabled state.
XList* FormDialog::AddList(int id, blx::views::ListModel& model, const wxSize& size) {
  auto* list = new XList(Parent(), id, model, m_codePage);
  list->SetMinSize(size);
  Place(nullptr, list, 1);
  m_entries.push_back({id, Kind::List, list, nullptr});
  return list;
}

// Controls added until EndGroup become children of the static box, not of the dialog. Each call
// needs its EndGroup, or later controls land in the wrong box.
void FormDialog::BeginGroup(const std::string& label, bool horizontal) {
  auto* box = new wxStaticBoxSizer(horizontal ? wxHORIZONTAL : wxVERTICAL, Parent(), ToWx(label));
  m_sizers.back()->Add(box, 0, wxEXPAND | wxALL, 4);
  m_sizers.push_back(box);
  m_parents.push_back(box->GetStaticBox());
}

void FormDialog::EndGroup() {
  m_sizers.pop_back();
  m_parents.pop_back();
}

void FormDialog::BeginRow() {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  m_sizers.back()->Add(row, 0, wxEXPAND);
  m_sizers.push_back(row);
  // A row is only a sizer and has no window, so the current parent is pushed once more. This keeps
  // both stacks the same height for EndRow.
  m_parents.push_back(Parent());
}

void FormDialog::EndRow() {
  m_sizers.pop_back();
  m_parents.pop_back();
}

void FormDialog::Finish() { Finish({{wxID_OK, "OK"}, {wxID_CANCEL, "Cancel"}}, wxID_OK); }

// Call this last, with the callbacks' presenter ready: it shows the form's state. The buttons go
// to the top sizer and have the dialog as parent, whatever was added before.
void FormDialog::Finish(const std::vector<std::pair<int, std::string>>& buttons, int defaultId) {
  auto* row = new wxBoxSizer(wxHORIZONTAL);
  row->AddStretchSpacer();
  for (const auto& [id, label] : buttons) {
    auto* button = new wxButton(this, id, ToWx(label));
    if (id == defaultId) button->SetDefault();
    row->Add(button, 0, wxALL, 4);
  }
  m_sizers.front()->Add(row, 0, wxEXPAND | wxALL, 4);
  // The order matters: Push fills and hides controls, the size is then computed from what is
  // visible, and centring needs that final size.
  Push();
  GetSizer()->SetSizeHints(this);
  qrv::CentreOnOwner(*this);
}

void FormDialog::Handle(int id) {
  // Filling a list may report a change of its own; only the user's count.
  if (m_pushing) return;
  // Reading all the fields first lets the callback see current values, and also keeps the Push
  // below from overwriting text typed elsewhere in the dialog.
  Pull();
  if (onChange) onChange(id);
  Push();
}

void FormDialog::PressOk() {
  // Earlier reads, such as those after a changed choice, may have left a fault that the user has
  // mended since, so it is cleared before this read.
  m_refused.reset();
  Pull();
  if (const auto refused = m_refused) {
    // Nothing goes to the project: the field keeps its text to be mended.
    ShowTextRefusal(this, refused->fault, m_labels[refused->id], refused->maxBytes);
    if (auto* field = FindWindow(refused->id)) field->SetFocus();
    return;
  }
  // A missing onOK accepts. Push runs even after a refusal, because the handler may have changed
  // fields or asked for the focus.
  const bool ok = !onOK || onOK();
  Push();
  if (!ok) return;
  // Only a modal dialog may call EndModal; otherwise the return code is set and the window hidden.
  if (IsModal()) EndModal(wxID_OK);
  else {
    SetReturnCode(wxID_OK);
    Hide();
  }
}

// Buttons, spins, statics and lists hold no value for the form and are passed over.
void FormDialog::Pull() {
  for (const Entry& e : m_entries) {
    if (e.kind == Kind::Text) PullText(e.id, static_cast<wxTextCtrl*>(e.window)->GetValue());
    else if (e.kind == Kind::Choice) m_form.Select(e.id, static_cast<wxChoice*>(e.window)->GetSelection());
    else if (e.kind == Kind::Check) m_form.SetChecked(e.id, static_cast<wxCheckBox*>(e.window)->GetValue());
    else if (e.kind == Kind::Radio) m_form.SetChecked(e.id, static_cast<wxRadioButton*>(e.window)->GetValue());
  }
}

void FormDialog::Push() {
  // Set for the whole run, so that neither Handle nor the leave check reacts to changes made here.
  m_pushing = true;
  bool relayout = false;
  for (const Entry& e : m_entries) {
    if (e.kind == Kind::Text) {
      auto* text = static_cast<wxTextCtrl*>(e.window);
      // The limit the typing is held to (it changes with a format).
      const auto limit = m_form.FieldLimit(e.id);
      if (!text->IsMultiLine()) {
        qrv::LimitDeviceBytes(text, limit.chars > 0 ? static_cast<std::size_t>(limit.chars) : qrv::kNoByteLimit);
      }
      // A typed text the form could not take stays until OK refuses it.
      if (!m_unencoded.count(e.id)) {
        const std::string& bytes = m_form.Text(e.id);
        const wxString value = ToWx(bytes);
        // ChangeValue sends no text event, unlike SetValue. The comparison before it spares an
        // unchanged field, which keeps its caret and selection.
        if (text->GetValue() != value) text->ChangeValue(value);
        // What the edit shows for the bytes (a text the project filled
        // beyond the limit shows whole): left so, the bytes go back unchanged.
        m_shown[e.id] = {bytes, text->GetValue().utf8_string()};
      }
      text->SetEditable(!m_form.IsReadOnly(e.id));
    } else if (e.kind == Kind::Choice) {
      auto* choice = static_cast<wxChoice*>(e.window);
      const auto& entries = m_form.Choices(e.id);
      // The items are replaced only if their count or a text differs, so an open dialog does not
      // rebuild each list after every action.
      bool same = choice->GetCount() == entries.size();
      for (unsigned i = 0; same && i < entries.size(); ++i) same = choice->GetString(i) == ToWx(entries[i]);
      if (!same) {
        wxArrayString items;
        for (const auto& entry : entries) items.Add(ToWx(entry));
        choice->Set(items);
      }
      // A negative selection in the form shows the choice with nothing selected.
      const int selection = m_form.Selection(e.id);
      choice->SetSelection(selection < 0 ? wxNOT_FOUND : selection);
    } else if (e.kind == Kind::Check) {
      static_cast<wxCheckBox*>(e.window)->SetValue(m_form.Checked(e.id));
    } else if (e.kind == Kind::Radio) {
      // A group's chosen button clears the others itself.
      if (m_form.Checked(e.id)) static_cast<wxRadioButton*>(e.window)->SetValue(true);
    } else if (e.kind == Kind::Static) {
      const wxString value = ToWx(m_form.Text(e.id));
      if (static_cast<wxStaticText*>(e.window)->GetLabel() != value) {
        static_cast<wxStaticText*>(e.window)->SetLabel(value);
        relayout = true;
      }
    }
    // The caption follows its control, so hiding a field leaves no lone label behind.
    const bool shown = m_form.IsShown(e.id);
    if (e.window->IsShown() != shown) {
      e.window->Show(shown);
      if (e.label) e.label->Show(shown);
      relayout = true;
    }
    e.window->Enable(m_form.IsEnabled(e.id));
  }
  // The layout is redone once, after all entries have their final text and visibility, rather than
  // for each change.
  if (relayout) FitToShownControls(*this);
  // An id of 0 means that no focus was asked for. A text field is selected whole, so that typing
  // replaces its value.
  if (const int focus = m_form.TakeFocus()) {
    if (auto* window = FindWindow(focus)) {
      window->SetFocus();
      if (auto* text = dynamic_cast<wxTextCtrl*>(window)) text->SelectAll();
    }
  }
  // Cleared after the focus has moved, so that a leave check raised by that move is still ignored.
  m_pushing = false;
}

}  // namespace blxui
