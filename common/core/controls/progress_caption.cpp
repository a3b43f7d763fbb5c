/*
 * Turns a position within a range into a rounded percentage and reports when that percentage, and
 * so the caption, has changed. The counter does no drawing: SetPos returns an Update for the
 * caller to act on, judged against the percentage remembered from the call before.
 */
#include "common/core/controls/progress_caption.h"

#include <cstdio>

namespace qrv {

std::string ProgressCaption(const std::string& title, int percent) {
  return title + " [" + std::to_string(percent) + "%]";
}

int ProgressPercentage(int pos, int lower, int upper) {
  if (upper <= lower) return 0;
  // Both differences are taken in double, so a wide int range cannot overflow. For 3 in 0-8 the
  // share is 37.5, and adding 0.5 before truncation gives 38.
  const double share = (static_cast<double>(pos) - lower) * 100.0 /
                       (static_cast<double>(upper) - lower);
  return static_cast<int>(share + 0.5);
}

std::string ClipProgressText(std::string text) {
  if (text.size() > kProgressTextMax) text.resize(kProgressTextMax);
  return text;
}

void ProgressCounter::SetRange(int lower, int upper, int step) {
  m_lower = lower;
  m_upper = upper;
  m_step = step;
}

ProgressCounter::Update ProgressCounter::SetPos(int pos) {
  Update update;
  update.previousPos = m_pos;
  m_pos = pos;
  update.percent = ProgressPercentage(pos, m_lower, m_upper);
  if (update.percent != m_lastPercent) {
    m_lastPercent = update.percent;
    update.captionChanged = true;
  }
  return update;
}

int ProgressCounter::SetStep(int step) {
  const int previous = m_step;
  m_step = step;
  return previous;
}

}  // namespace qrv
