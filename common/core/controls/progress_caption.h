// What the progress window shows, worked out without a window: the bar's
// range and position, the percentage in the caption, the text's length cap.
#pragma once

#include <string>

namespace qrv {

// The caption while a percentage is shown: "<title> [45%]".
std::string ProgressCaption(const std::string& title, int percent);

// (pos - lower) * 100 / (upper - lower), rounded half up; 0 for an empty range.
int ProgressPercentage(int pos, int lower, int upper);

// The text control holds at most this many characters; longer text is cut.
inline constexpr std::size_t kProgressTextMax = 511;
std::string ClipProgressText(std::string text);

class ProgressCounter {
 public:
  // The caption changes only when the percentage does; a fresh window keeps
  // its plain title while the percentage stays 0.
  struct Update {
    int previousPos = 0;
    bool captionChanged = false;
    int percent = 0;
  };

  void SetRange(int lower, int upper, int step);
  Update SetPos(int pos);
  Update OffsetPos(int amount) { return SetPos(m_pos + amount); }
  Update StepIt() { return SetPos(m_pos + m_step); }
  int SetStep(int step);  // returns the previous step
  // Back to position 0 without touching the range (Clear).
  void ResetPos() { m_pos = 0; }

  int Pos() const { return m_pos; }
  int Step() const { return m_step; }
  int Lower() const { return m_lower; }
  int Upper() const { return m_upper; }
  int LastPercent() const { return m_lastPercent; }

 private:
  int m_pos = 0;
  int m_lastPercent = 0;
  int m_step = 1;
  int m_upper = 100;
  int m_lower = 0;
};

}  // namespace qrv
