#include "modules/framework/ui/clock_panel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>
#include <wx/uilocale.h>

#include <optional>

#include "common/ui/ip_address_ctrl.h"
#include "common/core/controls/time_zone_list.h"

namespace fw::ui {
namespace {

WallTime FromWx(const wxDateTime& d) {
  return {d.GetYear(), d.GetMonth() + 1, d.GetDay(), d.GetHour(), d.GetMinute(), d.GetSecond()};
}

wxDateTime ToWx(const WallTime& t) {
  return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(t.day), static_cast<wxDateTime::Month>(t.month - 1),
                    t.year, static_cast<wxDateTime::wxDateTime_t>(t.hour),
                    static_cast<wxDateTime::wxDateTime_t>(t.minute),
                    static_cast<wxDateTime::wxDateTime_t>(t.second));
}

// The form the date picker shows and reads its dates in, as the toolkit's
// picker takes it: the locale's short date with the century, or ISO 8601
// where the locale's form does not read back.
wxString PickerDateFormat() {
  wxString format = wxUILocale::GetCurrent().GetInfo(wxLOCALE_SHORT_DATE_FMT);
  format.Replace("%y", "%Y");
  wxDateTime probe;
  if (!probe.ParseFormat(wxDateTime::Now().Format(format), format)) format = "%Y-%m-%d";
  return format;
}

// The date a typed text reads as: the whole text in the picker's form.
std::optional<WallTime> TypedDate(const wxString& text) {
  static const wxString format = PickerDateFormat();
  wxDateTime date;
  wxString::const_iterator end;
  if (!date.ParseFormat(text, format, &end) || end != text.end() || !date.IsValid()) return std::nullopt;
  return FromWx(date);
}

// The edit field inside the date picker.
wxTextCtrl* DateField(wxWindow* picker) {
  for (wxWindow* child : picker->GetChildren()) {
    if (auto* field = dynamic_cast<wxTextCtrl*>(child)) return field;
    if (wxTextCtrl* field = DateField(child)) return field;
  }
  return nullptr;
}

bool SameDay(const WallTime& a, const WallTime& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day;
}

}  // namespace

wxChoice* NewTimeZoneChoice(wxWindow* parent, int id, const wxSize& size) {
  auto* zones = new wxChoice(parent, id, wxDefaultPosition, size);
  for (int i = 0; i < static_cast<int>(qrv::TimeZoneList().size()); ++i)
    zones->Append(wxString::FromUTF8(qrv::GatewayTimeZoneText(i)));
  return zones;
}

WallTime WindowClock::Now() { return FromWx(wxDateTime::Now()); }

std::unique_ptr<CRTCDlg> MakeClockPage(const PageEntry& pageEntry) {
  const auto* ids = pageEntry.variant.As<ClockPageIds>();
  return std::make_unique<CRTCPage>(ids ? *ids : ClockPageIds{});
}

CRTCPanel::CRTCPanel(wxWindow* parent, CRTCDlg& page, PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_rtc(page) {}

CRTCPanel::~CRTCPanel() {
  m_rtc.OnDestroy();
  m_rtc.pcRowChanged = nullptr;
}

void CRTCPanel::CreateControls() {
  using D = CRTCDlg;
  auto* top = new wxBoxSizer(wxVERTICAL);

  auto* server = new wxStaticBoxSizer(wxVERTICAL, this, "Time Server Setup");
  wxWindow* sbox = server->GetStaticBox();
  auto* sgrid = new wxFlexGridSizer(2, 6, 8);
  sgrid->Add(new wxCheckBox(sbox, m_rtc.Id(D::IDC_ENABLE_SERVER), "Enable Time Server "));
  sgrid->Add(new wxCheckBox(sbox, m_rtc.Id(D::IDC_DAYLIGHT), "Start Daylight Saving Time"));
  sgrid->Add(new wxStaticText(sbox, wxID_ANY, "Time Server"), 0, wxALIGN_CENTER_VERTICAL);
  sgrid->Add(new qrv::IPAddressCtrl(sbox, m_rtc.Id(D::IDC_SERVER_ADDRESS)));
  sgrid->Add(new wxStaticText(sbox, wxID_ANY, "Time Zone"), 0, wxALIGN_CENTER_VERTICAL);
  sgrid->Add(NewTimeZoneChoice(sbox, m_rtc.Id(D::IDC_TIME_ZONE)));
  server->Add(sgrid, 0, wxALL, 6);
  top->Add(server, 0, wxEXPAND | wxALL, 8);

  auto* clock = new wxStaticBoxSizer(wxVERTICAL, this, "Clock Setup");
  wxWindow* cbox = clock->GetStaticBox();
  auto* cgrid = new wxFlexGridSizer(4, 6, 12);
  for (const char* heading : {"", "Date", "Time", "Week"}) cgrid->Add(new wxStaticText(cbox, wxID_ANY, heading));
  auto texts = [&](int firstId) {
    for (int id = firstId; id < firstId + 3; ++id) {
      cgrid->Add(new wxStaticText(cbox, id, "", wxDefaultPosition, wxSize(110, -1)), 0,
                 wxALIGN_CENTER_VERTICAL);
    }
  };
  cgrid->Add(new wxStaticText(cbox, wxID_ANY, wxString::FromUTF8(m_rtc.ModuleName())), 0, wxALIGN_CENTER_VERTICAL);
  texts(m_rtc.Id(D::IDC_MODULE_DATE));
  cgrid->Add(new wxRadioButton(cbox, m_rtc.Id(D::IDC_PC), "PC", wxDefaultPosition, wxDefaultSize, wxRB_GROUP));
  texts(m_rtc.Id(D::IDC_PC_DATE));
  cgrid->Add(new wxRadioButton(cbox, m_rtc.Id(D::IDC_CUSTOM), "Custom"));
  cgrid->Add(new wxDatePickerCtrl(cbox, m_rtc.Id(D::IDC_CUSTOM_DATE)));
  cgrid->Add(new wxTimePickerCtrl(cbox, m_rtc.Id(D::IDC_CUSTOM_TIME)));
  cgrid->Add(new wxStaticText(cbox, m_rtc.Id(D::IDC_CUSTOM_WEEK), ""), 0, wxALIGN_CENTER_VERTICAL);
  clock->Add(cgrid, 0, wxALL, 6);
  top->Add(clock, 0, wxEXPAND | wxLEFT | wxRIGHT | wxBOTTOM, 8);
  SetSizer(top);

  auto after = [this] { ValuesToControls(); ApplyControlStates(); };
  Bind(wxEVT_CHECKBOX, [this, after](wxCommandEvent& e) {
    if (e.GetId() == m_rtc.Id(D::IDC_ENABLE_SERVER)) m_rtc.OnEnableServerClicked(e.IsChecked());
    if (e.GetId() == m_rtc.Id(D::IDC_DAYLIGHT)) m_rtc.OnDaylightClicked(e.IsChecked());
    after();
  });
  Bind(wxEVT_CHOICE, [this](wxCommandEvent& e) { m_rtc.OnTimeZoneSelected(e.GetSelection()); },
       m_rtc.Id(D::IDC_TIME_ZONE));
  Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
    if (auto* ip = Controls().Find<qrv::IPAddressCtrl>(m_rtc.Id(D::IDC_SERVER_ADDRESS)))
      m_rtc.OnServerAddressChanged(ip->GetAddress());
  }, m_rtc.Id(D::IDC_SERVER_ADDRESS));
  Bind(wxEVT_RADIOBUTTON, [this, after](wxCommandEvent& e) {
    if (e.GetId() == m_rtc.Id(D::IDC_PC)) m_rtc.OnPcClicked();
    if (e.GetId() == m_rtc.Id(D::IDC_CUSTOM)) m_rtc.OnCustomClicked();
    after();
  });
  BindDateField();
  Bind(wxEVT_TIME_CHANGED, [this](wxDateEvent& e) { m_rtc.OnTimePicked(FromWx(e.GetDate())); },
       m_rtc.Id(D::IDC_CUSTOM_TIME));
  m_rtc.pcRowChanged = [this] { ShowRow(m_rtc.m_pcRow, m_rtc.Id(D::IDC_PC_DATE)); };
}

// The page takes each value from its control's event as it changes; the
// address is put only when it changed, the source as its radio button, the
// custom date and time as their pickers' values, beside the table.
std::vector<qrv::BoundValue> CRTCPanel::Values() {
  using D = CRTCDlg;
  return {{m_rtc.Id(D::IDC_ENABLE_SERVER), &m_rtc.m_enableServer},
          {m_rtc.Id(D::IDC_DAYLIGHT), &m_rtc.m_daylight},
          {m_rtc.Id(D::IDC_TIME_ZONE), &m_rtc.m_zone}};
}

void CRTCPanel::BindDateField() {
  using D = CRTCDlg;
  const int pickerId = m_rtc.Id(D::IDC_CUSTOM_DATE);
  wxWindow* picker = FindWindow(pickerId);
  wxTextCtrl* field = picker ? DateField(picker) : nullptr;
  if (!field) return;
  // The field is the user's while they type: the page takes each text as it
  // stands and only the weekday beside it follows; nothing puts a date back
  // into the field under the caret. A pick from the calendar comes as a
  // changed date with the field already showing it.
  auto take = [this, field] {
    const wxString text = field->GetValue();
    m_rtc.OnDateTyped(text.utf8_string(), TypedDate(text));
    Controls().SetLabel(m_rtc.Id(D::IDC_CUSTOM_WEEK), m_rtc.m_customWeek);
  };
  Bind(wxEVT_TEXT, [take](wxCommandEvent&) { take(); }, pickerId);
  Bind(wxEVT_DATE_CHANGED, [take](wxDateEvent&) { take(); }, pickerId);
  // Leaving the field, the picker puts its last date back over a text that
  // is no date; the field keeps what was typed, so Apply names it.
  field->Bind(wxEVT_KILL_FOCUS, [this, field](wxFocusEvent& e) {
    e.Skip();
    CallAfter([this, field] {
      const wxString typed = wxString::FromUTF8(m_rtc.m_customDateText);
      if (m_rtc.m_customDateIsDate)
        m_rtc.m_customDateText = field->GetValue().utf8_string();  // as the picker shows it now
      else if (field->GetValue() != typed)
        field->ChangeValue(typed);
    });
  });
}

void CRTCPanel::ShowRow(const std::array<std::string, 3>& row, int firstId) {
  for (int k = 0; k < 3; ++k) Controls().SetLabel(firstId + k, row[k]);
}

void CRTCPanel::ValuesToControls() {
  using D = CRTCDlg;
  if (!FindWindow(m_rtc.Id(D::IDC_TIME_ZONE))) return;  // before the controls exist
  const qrv::ControlBinder& c = Controls();
  c.Put(Values());
  // Only a changed address is put back, so a half-typed one stays (blank
  // boxes stay blank for 0.0.0.0).
  if (auto* ip = c.Find<qrv::IPAddressCtrl>(m_rtc.Id(D::IDC_SERVER_ADDRESS));
      ip && ip->GetAddress() != m_rtc.m_serverAddress)
    ip->SetAddress(m_rtc.m_serverAddress);
  c.SetCheck(m_rtc.Id(m_rtc.m_pcSource ? D::IDC_PC : D::IDC_CUSTOM), true);
  // The date goes into the picker only when it holds another one: a field
  // being typed in, or holding no date, keeps its text.
  if (auto* d = c.Find<wxDatePickerCtrl>(m_rtc.Id(D::IDC_CUSTOM_DATE));
      d && m_rtc.m_customDateIsDate && !SameDay(FromWx(d->GetValue()), m_rtc.m_customDate))
    d->SetValue(ToWx(m_rtc.m_customDate));
  if (auto* t = c.Find<wxTimePickerCtrl>(m_rtc.Id(D::IDC_CUSTOM_TIME))) t->SetValue(ToWx(m_rtc.m_customTime));
  ShowRow(m_rtc.m_moduleRow, m_rtc.Id(D::IDC_MODULE_DATE));
  ShowRow(m_rtc.m_pcRow, m_rtc.Id(D::IDC_PC_DATE));
  c.SetLabel(m_rtc.Id(D::IDC_CUSTOM_WEEK), m_rtc.m_customWeek);
}

}  // namespace fw::ui
