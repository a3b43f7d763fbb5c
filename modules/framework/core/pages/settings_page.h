// The contract every settings page of the property sheet follows, without a
// toolkit: load the current node's record into the page's values, store them
// into the work record with the change mask last, write each block whose mask
// is not zero (open the link, verified write, close) and load again. The
// window side reaches the page through PageSite.
#pragma once

#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "common/core/text/device_text.h"
#include "modules/framework/core/document/module_ui.h"

namespace fw {

struct PageFirmware;

class ModuleDocumentCore;
class NodeRecord;

// What a page needs of the window that shows it; tests fake it.
class PageSite {
 public:
  virtual ~PageSite() = default;
  // Enables the sheet's Apply while any page is modified.
  virtual void SetModified(bool modified) = 0;
  virtual BoxAnswer MessageBox(int stringId, const std::string& text,
                               BoxStyle style = BoxStyle::Ok) = 0;
  // Moves the page's values to the controls (false) or back (true); false
  // when a control's range check failed and the user was told.
  virtual bool UpdateData(bool saveAndValidate) = 0;
  // Puts the keyboard focus on one of the page's controls.
  virtual void FocusControl(int /*controlId*/) {}
};

class SettingsPage {
 public:
  SettingsPage(int dialogId, std::string caption);
  virtual ~SettingsPage() = default;
  SettingsPage(const SettingsPage&) = delete;
  SettingsPage& operator=(const SettingsPage&) = delete;

  int DialogId() const { return m_dialogId; }
  const std::string& Caption() const { return m_caption; }

  virtual void SetDocument(ModuleDocumentCore* document) { m_doc = document; }
  void SetSite(PageSite* site) { m_site = site; }

  // The page window was created: load the record.
  virtual bool OnInitDialog();
  // Record -> values and controls; every mask 0; not modified.
  virtual void LoadFromRecord();
  // Values -> the work record's blocks (bytes the page does not edit as the
  // node holds them), mask last. False on a range failure.
  virtual bool StoreToRecord();
  // Writes the changed blocks. False only when the page refuses on its own
  // validation or the document refuses the write (nothing written, edits
  // kept); a failed write still returns true.
  virtual bool OnApply();
  // Apply's first pass, run over every created page before any page
  // writes: the page's checks as its Apply runs them, storing into the work
  // record, which is put back after, so nothing of this pass goes out.
  // False when the page refuses (its message shown, the field focused, its
  // edits kept); a page that drops what it cannot take answers true.
  virtual bool CheckBeforeApply();
  // The field a refusal named (0: none); the sheet focuses it again once it
  // shows the page.
  int RefusedControl() const { return m_refusedControl; }
  void FocusRefusedControl() {
    if (m_refusedControl != 0) FocusControl(m_refusedControl);
  }
  // Whether the sheet may show this page. Block pages refuse while the
  // device asks for a login.
  virtual bool OnSetActive();
  // Refresh after the record changed under the page (Import): reload, mark
  // modified and set every block's all-fields mask. Returns 0 so the sheet
  // goes on with the next page.
  virtual int OnQuerySiblings();
  // The sheet is about to apply its pages: a page that polls the device
  // stops first, so no transfer of its own runs beside the writes.
  virtual void OnSheetApplying() {}
  // The sheet shows another page instead of this one: a page that polls
  // stops (nothing of it runs while hidden).
  virtual void OnSheetLeave() {}

  // The window could not take a typed text (the code page cannot hold a
  // character, or it is longer than its field): the message names the
  // field by its label, this Apply stops with nothing written, and the
  // page keeps its edits with the caret in the field.
  void RefuseTypedText(int controlId, qrv::TextFault fault, const std::string& fieldLabel,
                       std::size_t maxBytes);

  bool IsModified() const { return m_modified; }
  std::uint32_t Mask(std::size_t block) const { return m_blocks.at(block).mask; }
  std::size_t BlockCount() const { return m_blocks.size(); }
  // Controls the page enables or disables by its values, keyed by control
  // id; the window applies them after every load and forwarded event.
  const std::map<int, bool>& ControlEnables() const { return m_enables; }
  bool IsControlEnabled(int controlId) const {
    auto it = m_enables.find(controlId);
    return it == m_enables.end() || it->second;
  }
  // Controls (labels included) the page shows or hides by firmware and
  // values, keyed by control id; those not named stay as built.
  const std::map<int, bool>& ControlShows() const { return m_shows; }
  bool IsControlShownByPage(int controlId) const {
    auto it = m_shows.find(controlId);
    return it == m_shows.end() || it->second;
  }

 protected:
  struct PageBlock {
    std::uint16_t id = 0;
    std::uint32_t allFields = 0;  // the bits a refresh sets
    std::uint32_t mask = 0;
  };

  // Blocks in the order the page writes them.
  void AddBlock(std::uint16_t id, std::uint32_t allFields) { m_blocks.push_back({id, allFields, 0}); }
  // A change handler: the field's bit in the block's mask, and Apply enabled.
  void OnFieldChanged(std::size_t block, std::uint32_t bit);
  // A page whose own rules drop or add bits while it stores (before the mask goes in).
  void SetMask(std::size_t block, std::uint32_t mask) { m_blocks.at(block).mask = mask; }
  void SetModified(bool modified);
  void EnableControl(int controlId, bool enabled) { m_enables[controlId] = enabled; }
  void ShowPageControl(int controlId, bool shown) { m_shows[controlId] = shown; }
  BoxAnswer Message(int stringId, BoxStyle style = BoxStyle::Ok);
  // A framework text as this module gives it: its string table over the
  // framework's (the framework's before a document is set).
  std::string ModuleText(int stringId) const;
  // A message whose text is the module's own rather than the framework's.
  BoxAnswer MessageText(int stringId, const std::string& text, BoxStyle style = BoxStyle::Ok) {
    return m_site ? m_site->MessageBox(stringId, text, style) : BoxAnswer::Ok;
  }
  bool UpdateData(bool saveAndValidate) { return m_site ? m_site->UpdateData(saveAndValidate) : true; }
  void FocusControl(int controlId) {
    if (m_site) m_site->FocusControl(controlId);
  }
  // From ValidateValues: this Apply stops here (OnApply answers false),
  // nothing is written, the page keeps its edits and stays modified, and
  // the field that failed gets the focus.
  void RefuseApply(int controlId) {
    m_refused = true;
    m_refusedControl = controlId;
    FocusControl(controlId);
  }

  // Page hooks. LoadValues: record -> members (and control states).
  virtual void LoadValues(const NodeRecord& /*node*/) {}
  // The page's own checks after the controls' range checks.
  virtual bool ValidateValues() { return true; }
  // Members -> one block of the work record, which holds the current node's
  // copy (zeros without one); the page writes every field it edits, the mask
  // goes in after.
  virtual void StoreBlock(std::uint16_t /*id*/, std::span<std::uint8_t> /*block*/) {}
  // A page that stops Apply when its values are invalid (instead of only
  // skipping the writes).
  virtual bool RefusesInvalidValues() const { return false; }
  // A block's link did not open (the link has told its own message).
  virtual void OnDeviceLinkFailed() {}
  // Pages without blocks (Overview) and the Security page answer true.
  virtual bool AllowedWhileLocked() const { return false; }
  // A page whose edits outlive a failed Apply: when a block's link does not
  // open or its write fails, the page keeps its values, the failed blocks'
  // masks and its modified state instead of reloading the record.
  virtual bool KeepsEditsAfterFailedWrite() const { return false; }

  ModuleDocumentCore* Document() const { return m_doc; }
  NodeRecord* CurrentNode() const;
  int FirmwareNumber() const;
  // The module's firmware table for the shared pages (its profile's).
  const PageFirmware& ModuleFirmware() const;

 private:
  // False when a block's link did not open or its write failed, or when
  // the document refused the write (m_refused set).
  bool WriteChangedBlocks();

  int m_dialogId;
  std::string m_caption;
  ModuleDocumentCore* m_doc = nullptr;
  PageSite* m_site = nullptr;
  std::vector<PageBlock> m_blocks;
  std::map<int, bool> m_enables;
  std::map<int, bool> m_shows;
  bool m_modified = false;
  bool m_refused = false;
  int m_refusedControl = 0;
};

// A page whose controls are not built yet: its caption in the sheet, no
// blocks, refused while a login is needed unless told otherwise.
class PendingPage : public SettingsPage {
 public:
  PendingPage(int dialogId, std::string caption, bool allowedWhileLocked = false)
      : SettingsPage(dialogId, std::move(caption)), m_allowedWhileLocked(allowedWhileLocked) {}

 protected:
  bool AllowedWhileLocked() const override { return m_allowedWhileLocked; }

 private:
  bool m_allowedWhileLocked;
};

}  // namespace fw
