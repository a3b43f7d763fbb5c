// How the module's core reaches the screen: message boxes, the progress
// window, file choosers and the wait cursor. The wx module implements these;
// tests fake them.
#pragma once

#include <optional>
#include <string>

namespace fw {

enum class BoxStyle { Ok, YesNoQuestion, OkCancelQuestion };
enum class BoxAnswer { Ok, Yes, No, Cancel };

class ModuleUi {
 public:
  virtual ~ModuleUi() = default;
  // stringId names the text's resource (IDS_NONE when it has none).
  virtual BoxAnswer MessageBox(int stringId, const std::string& text,
                               BoxStyle style = BoxStyle::Ok) = 0;
  // A file that could not be read, with the reason.
  virtual void ShowFileError(const std::string& path, const std::string& reason) = 0;
  // File choosers; nullopt when the user cancels.
  virtual std::optional<std::string> AskSavePath(const std::string& filter,
                                                 const std::string& extension) = 0;
  virtual std::optional<std::string> AskOpenPath(const std::string& filter,
                                                 const std::string& extension) = 0;
  // The chooser of the document's own Save As: fileName offered in the name
  // field, which has the keyboard. Without an override, the plain chooser.
  virtual std::optional<std::string> AskSaveAsPath(const std::string& filter,
                                                   const std::string& /*fileName*/) {
    return AskSavePath(filter, "");
  }
  virtual void SetWaitCursor(bool /*busy*/) {}
};

// A file that could not be written, in the box and words every program
// shows for one (qrv::WriteFailureText).
void ShowWriteFailure(ModuleUi& ui, const std::string& path, const std::string& reason);

// The modal progress window of a long operation.
class ProgressSink {
 public:
  virtual ~ProgressSink() = default;
  // title: the window's title; caption: its title while modal.
  virtual void Begin(const std::string& title, const std::string& caption, int lower, int upper,
                     int step, const std::string& text) = 0;
  virtual void StepIt() = 0;
  virtual void SetPos(int pos) = 0;
  virtual void End() = 0;
  // A window that can be cancelled shows its Cancel button.
  virtual void AllowCancel() {}
  // How often a long wait lets the window serve its events (0: the sink
  // needs no serving, and a wait is one call).
  virtual int PumpIntervalMs() const { return 0; }
  // Serves the window's events; true once the user cancelled.
  virtual bool Pump() { return false; }
  // Serves the windows during a wait on the device, a cancel not taken:
  // the progress window's, or without one their repaints and queued work.
  virtual void Serve() {}

  // Whether the user cancelled work shown here since ForgetCancel: the work
  // stops, and whoever asked for it learns so (a Cancel of a module's search
  // ends the host's whole search).
  bool UserCancelled() const { return m_userCancelled; }
  void ForgetCancel() { m_userCancelled = false; }

 private:
  friend class ProgressScope;
  bool m_userCancelled = false;
};

// Closes the progress window on every way out of a transaction.
class ProgressScope {
 public:
  ProgressScope(ProgressSink& sink, const std::string& title, int upper, const std::string& text);
  ~ProgressScope() { m_sink.End(); }
  ProgressScope(const ProgressScope&) = delete;
  ProgressScope& operator=(const ProgressScope&) = delete;
  void StepIt() { m_sink.StepIt(); }
  void SetPos(int pos) { m_sink.SetPos(pos); }
  void Finish() { m_sink.SetPos(m_upper); }
  void AllowCancel() { m_sink.AllowCancel(); }
  int PumpIntervalMs() const { return m_sink.PumpIntervalMs(); }
  bool Pump() {
    const bool cancelled = m_sink.Pump();
    if (cancelled) m_sink.m_userCancelled = true;
    return cancelled;
  }

 private:
  ProgressSink& m_sink;
  int m_upper;
};

}  // namespace fw
