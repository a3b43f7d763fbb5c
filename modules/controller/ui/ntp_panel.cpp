/*
 * Builds the NTP page's window and moves its values between the controls and the page object.
 * Plain edits go one way: controls to members, then OnChanged. The enable box, the daylight mode
 * and the two fixed months make a round trip: controls to members, the page's own handler, members
 * back to controls, then the control states. The way back also sizes the day lists, which
 * CreateControls leaves empty.
 */
#include "modules/controller/ui/ntp_panel.h"

#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "common/ui/ip_address_ctrl.h"
#include "common/ui/text_limit.h"
#include "modules/framework/ui/clock_panel.h"
#include "modules/controller/core/family_profile.h"

namespace ctl {

namespace {
using NtpDlg = CNTPDlg;
}  // namespace

CNTPPanel::CNTPPanel(wxWindow* parent, CNTPDlg& page, fw::ui::PropertySheet& sheet)
    : SettingsPagePanel(parent, page, sheet), m_ntp(page) {}

// Makes a day list run from 1 to the given count. Refilling drops the selection, so a caller must
// put the value back afterwards, as ValuesToControls does; a control that is not found is passed
// over.
void CNTPPanel::FillDays(int id, int days) {
  auto* list = Controls().Find<wxChoice>(id);
  // Entries run from 1 upwards without gaps, so an equal count means equal contents. Going from 31
  // days to 30 clears and refills the list; going from 31 to 31 leaves it and its selection alone.
  if (!list || static_cast<int>(list->GetCount()) == days) return;
  list->Clear();
  for (int d = 1; d <= days; ++d) list->Append(wxString::Format("%d", d));
}

void CNTPPanel::CreateControls() {
  auto choice = [](wxWindow* parent, int id, auto&& items) {
    auto* c = new wxChoice(parent, id);
    for (const auto& item : items) c->Append(wxString::FromUTF8(item));
    return c;
  };
  // Each hour stands at the index of its own number, "0" at 0 up to "23" at 23, so the selected
  // index is the hour itself.
  auto hours = [](wxWindow* parent, int id) {
    auto* c = new wxChoice(parent, id);
    for (int h = 0; h < 24; ++h) c->Append(wxString::Format("%d", h));
    return c;
  };
  auto label = [](wxWindow* parent, const char* text) { return new wxStaticText(parent, wxID_ANY, text); };

  auto* top = new wxBoxSizer(wxVERTICAL);
  top->Add(new wxCheckBox(this, NtpDlg::IDC_ENABLE, "NTP Client Service Enable"), 0, wxALL, 8);
  auto* client = new wxFlexGridSizer(2, wxSize(12, 6));
  client->Add(label(this, "NTP Server"), 0, wxALIGN_CENTER_VERTICAL);
  client->Add(new qrv::IPAddressCtrl(this, NtpDlg::IDC_SERVER));
  client->Add(label(this, "Update Cycle ( min. )"), 0, wxALIGN_CENTER_VERTICAL);
  auto* cycle = new wxTextCtrl(this, NtpDlg::IDC_CYCLE, "", wxDefaultPosition, wxSize(80, -1));
  qrv::LimitTextChars(cycle, NtpDlg::kCycleMaxChars);
  client->Add(cycle);
  client->Add(label(this, "Time Zone"), 0, wxALIGN_CENTER_VERTICAL);
  client->Add(fw::ui::NewTimeZoneChoice(this, NtpDlg::IDC_TIME_ZONE, wxSize(380, -1)));
  client->Add(label(this, "Daylight saving time"), 0, wxALIGN_CENTER_VERTICAL);
  client->Add(choice(this, NtpDlg::IDC_DAYLIGHT, NtpDlg::kDaylightModes));
  client->Add(label(this, "Different between standard and daylight saving time (min.)"), 0,
              wxALIGN_CENTER_VERTICAL);
  client->Add(new wxTextCtrl(this, NtpDlg::IDC_DIFFERENCE, "", wxDefaultPosition, wxSize(80, -1)));
  top->Add(client, 0, wxLEFT | wxRIGHT, 8);

  auto* fixed = new wxStaticBoxSizer(wxVERTICAL, this, "Fixed date");
  wxWindow* fbox = fixed->GetStaticBox();
  auto* fgrid = new wxFlexGridSizer(4, wxSize(8, 4));
  fgrid->Add(label(fbox, "Start of daylight saving time"), 0, wxALIGN_CENTER_VERTICAL);
  fgrid->Add(choice(fbox, NtpDlg::IDC_FIXED_START_MONTH, NtpDlg::kMonths));
  // Left empty here, since its length comes from the page's m_startDays; FillDays adds the days
  // when the values are put into the controls.
  fgrid->Add(new wxChoice(fbox, NtpDlg::IDC_FIXED_START_DAY));
  fgrid->Add(label(fbox, "( Month / Day )"), 0, wxALIGN_CENTER_VERTICAL);
  fgrid->Add(label(fbox, "End of daylight saving time"), 0, wxALIGN_CENTER_VERTICAL);
  fgrid->Add(choice(fbox, NtpDlg::IDC_FIXED_END_MONTH, NtpDlg::kMonths));
  fgrid->Add(new wxChoice(fbox, NtpDlg::IDC_FIXED_END_DAY));
  fgrid->Add(label(fbox, "( Month / Day )"), 0, wxALIGN_CENTER_VERTICAL);
  fgrid->Add(label(fbox, "Time"), 0, wxALIGN_CENTER_VERTICAL);
  fgrid->Add(hours(fbox, NtpDlg::IDC_FIXED_HOUR));
  fgrid->Add(label(fbox, "( O'Clock )"), 0, wxALIGN_CENTER_VERTICAL);
  // The Time line has three items in a grid of four columns; this empty cell completes its row.
  fgrid->AddSpacer(0);
  fixed->Add(fgrid, 0, wxALL, 6);
  top->Add(fixed, 0, wxEXPAND | wxALL, 8);

  auto* related = new wxStaticBoxSizer(wxVERTICAL, this, "Related date");
  wxWindow* rbox = related->GetStaticBox();
  // Five columns fit a date's first line: caption, week, weekday, month and hint. Its hour line
  // uses only three of them.
  auto* rgrid = new wxFlexGridSizer(5, wxSize(8, 4));
  // The start and the end alike: the day, then its hour on a line below.
  struct RelatedDate {
    const char* caption;
    int week, weekday, month, hour;
  };
  const RelatedDate dates[] = {
      {"Start of daylight saving time", NtpDlg::IDC_RELATED_START_WEEK, NtpDlg::IDC_RELATED_START_WEEKDAY,
       NtpDlg::IDC_RELATED_START_MONTH, NtpDlg::IDC_RELATED_START_HOUR},
      {"End of daylight saving time", NtpDlg::IDC_RELATED_END_WEEK, NtpDlg::IDC_RELATED_END_WEEKDAY,
       NtpDlg::IDC_RELATED_END_MONTH, NtpDlg::IDC_RELATED_END_HOUR},
  };
  for (const RelatedDate& date : dates) {
    // The loop variable is a reference into the array, so comparing its address with the array's
    // start tells the first date from the second. The start date takes 5 + 3 = 8 cells; two
    // spacers bring that to 10, so that the end date's caption begins a new row. Without them it
    // would land in the fourth column of the hour line.
    if (&date != dates) {
      rgrid->AddSpacer(0);  // the rest of the hour's line
      rgrid->AddSpacer(0);
    }
    rgrid->Add(label(rbox, date.caption), 0, wxALIGN_CENTER_VERTICAL);
    rgrid->Add(choice(rbox, date.week, NtpDlg::kWeeks));
    rgrid->Add(choice(rbox, date.weekday, NtpDlg::kWeekdays));
    rgrid->Add(choice(rbox, date.month, NtpDlg::kMonths));
    rgrid->Add(label(rbox, "( Day of Week / Month )"), 0, wxALIGN_CENTER_VERTICAL);
    rgrid->Add(label(rbox, "Time"), 0, wxALIGN_CENTER_VERTICAL);
    rgrid->Add(hours(rbox, date.hour));
    rgrid->Add(label(rbox, "( O'Clock )"), 0, wxALIGN_CENTER_VERTICAL);
  }
  related->Add(rgrid, 0, wxALL, 6);
  top->Add(related, 0, wxEXPAND | wxLEFT | wxRIGHT, 8);
  top->Add(label(this, kPlcRunningText), 0, wxALL, 8);
  SetSizer(top);

  // Every change marks the page; the check box, the daylight mode and the
  // two month lists do more.
  auto changed = [this](void (NtpDlg::*handler)()) {
    // The order matters. The controls are read first, because writing back afterwards would
    // otherwise replace edits the page has not seen. The page's handler then adjusts its members,
    // and only after that are the controls and their states brought up to date. For a fixed month
    // this is how a changed day count reaches the day list.
    return [this, handler](wxCommandEvent&) {
      ControlsToValues();
      (m_ntp.*handler)();
      ValuesToControls();
      ApplyControlStates();
    };
  };
  Bind(wxEVT_CHECKBOX, changed(&NtpDlg::OnEnableClicked), NtpDlg::IDC_ENABLE);
  Bind(wxEVT_CHOICE, changed(&NtpDlg::OnDaylightChanged), NtpDlg::IDC_DAYLIGHT);
  Bind(wxEVT_CHOICE, changed(&NtpDlg::OnStartMonthChanged), NtpDlg::IDC_FIXED_START_MONTH);
  Bind(wxEVT_CHOICE, changed(&NtpDlg::OnEndMonthChanged), NtpDlg::IDC_FIXED_END_MONTH);
  // These lists share one handler and need no round trip: nothing is written back to the controls,
  // and the page is just told of the change. The related months belong here and not with the fixed
  // ones, because no day list hangs on them.
  for (int id : {NtpDlg::IDC_TIME_ZONE, NtpDlg::IDC_FIXED_START_DAY, NtpDlg::IDC_FIXED_END_DAY, NtpDlg::IDC_FIXED_HOUR,
                 NtpDlg::IDC_RELATED_START_WEEK, NtpDlg::IDC_RELATED_START_WEEKDAY, NtpDlg::IDC_RELATED_START_MONTH,
                 NtpDlg::IDC_RELATED_START_HOUR, NtpDlg::IDC_RELATED_END_WEEK, NtpDlg::IDC_RELATED_END_WEEKDAY,
                 NtpDlg::IDC_RELATED_END_MONTH, NtpDlg::IDC_RELATED_END_HOUR})
    Bind(wxEVT_CHOICE, [this](wxCommandEvent&) {
      ControlsToValues();
      m_ntp.OnChanged();
    }, id);
  // This handler puts nothing back into the controls, so an entry that is still being typed is not
  // rewritten under the caret.
  for (int id : {NtpDlg::IDC_SERVER, NtpDlg::IDC_CYCLE, NtpDlg::IDC_DIFFERENCE})
    Bind(wxEVT_TEXT, [this](wxCommandEvent&) {
      ControlsToValues();
      m_ntp.OnChanged();
    }, id);
}

// The one table for both directions; a new control needs an entry here to be filled and read.
// Similar names belong to different groups: m_startMonth is the fixed date's month and
// m_startRelMonth the related date's. The fixed dates share m_fixedHour, while m_startHour and
// m_endHour serve the related ones.
std::vector<qrv::BoundValue> CNTPPanel::Values() {
  CNTPDlg& n = m_ntp;
  return {{NtpDlg::IDC_ENABLE, &n.m_enable},
          {NtpDlg::IDC_SERVER, &n.m_server},
          {NtpDlg::IDC_CYCLE, &n.m_cycle},
          {NtpDlg::IDC_TIME_ZONE, &n.m_timeZone},
          {NtpDlg::IDC_DAYLIGHT, &n.m_daylight},
          {NtpDlg::IDC_DIFFERENCE, &n.m_difference},
          {NtpDlg::IDC_FIXED_START_MONTH, &n.m_startMonth},
          {NtpDlg::IDC_FIXED_START_DAY, &n.m_startDay},
          {NtpDlg::IDC_FIXED_END_MONTH, &n.m_endMonth},
          {NtpDlg::IDC_FIXED_END_DAY, &n.m_endDay},
          {NtpDlg::IDC_FIXED_HOUR, &n.m_fixedHour},
          {NtpDlg::IDC_RELATED_START_WEEK, &n.m_startWeek},
          {NtpDlg::IDC_RELATED_START_WEEKDAY, &n.m_startWeekday},
          {NtpDlg::IDC_RELATED_START_MONTH, &n.m_startRelMonth},
          {NtpDlg::IDC_RELATED_START_HOUR, &n.m_startHour},
          {NtpDlg::IDC_RELATED_END_WEEK, &n.m_endWeek},
          {NtpDlg::IDC_RELATED_END_WEEKDAY, &n.m_endWeekday},
          {NtpDlg::IDC_RELATED_END_MONTH, &n.m_endRelMonth},
          {NtpDlg::IDC_RELATED_END_HOUR, &n.m_endHour}};
}

void CNTPPanel::ValuesToControls() {
  // The day lists first, so that the days they hold can be selected.
  FillDays(NtpDlg::IDC_FIXED_START_DAY, m_ntp.m_startDays);
  FillDays(NtpDlg::IDC_FIXED_END_DAY, m_ntp.m_endDays);
  // This also restores the selection in a day list that was just refilled.
  Controls().Put(Values());
}

// The day counts are not read back: m_startDays and m_endDays pass only from the page to the
// window.
bool CNTPPanel::ControlsToValues() {
  Controls().Take(Values());
  return true;
}

}  // namespace ctl
