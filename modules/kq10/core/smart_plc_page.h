// KQ-10's "Smart PLC" page: a tab host for the rule engine's four tabs
// (IF-THEN, Timer, Counter, RTC in tab order). It writes nothing itself:
// Apply goes to the tabs in the order IF-THEN, Counter, Timer, RTC, each
// writing its block only when it was edited; a tab's change marks this page,
// and the page refuses to show while a login is needed.
#pragma once

#include <array>

#include "modules/kq10/core/alarm_page.h"
#include "modules/kq10/core/counter_page.h"
#include "modules/kq10/core/rtc_page.h"
#include "modules/kq10/core/timer_page.h"

namespace kq10 {

class CSmartPLCDlg : public fw::SettingsPage {
 public:
  static constexpr int kDialogId = 613;
  static constexpr int IDC_TAB = 2150;
  // The tabs' change messages.
  static constexpr int WM_PLC_IFTHEN_CHANGED = 0x4D5, WM_PLC_COUNTER_CHANGED = 0x4D6,
                       WM_PLC_TIMER_CHANGED = 0x4D7, WM_PLC_RTC_CHANGED = 0x4D8;

  CSmartPLCDlg();

  void SetDocument(fw::ModuleDocumentCore* document) override;
  // The tabs load when their windows are made.
  bool OnInitDialog() override { return true; }
  bool OnApply() override;
  bool CheckBeforeApply() override;
  int OnQuerySiblings() override;
  // The handler of the four change messages.
  int OnSubPageChanged();

  CAlarmDlg& IfThen() { return m_ifThen; }
  CCounterDlg& Counter() { return m_counter; }
  CTimerDlg& Timer() { return m_timer; }
  CRTDlg& Rtc() { return m_rtc; }

 private:
  // In the order of Apply.
  std::array<fw::SettingsPage*, 4> ApplyOrder() {
    return {&m_ifThen, &m_counter, &m_timer, &m_rtc};
  }

  CAlarmDlg m_ifThen;
  CCounterDlg m_counter;
  CTimerDlg m_timer;
  CRTDlg m_rtc;
};

}  // namespace kq10
