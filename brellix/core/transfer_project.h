// What the transfer routines use of an open project: its records with their
// adds and images, the areas the uploads fill, the link, the services they
// report through, and the few acts of the project itself (ProjectSide). The
// routes are built on this, never on the document, so a route sees only
// these parts and a test can hand it the parts of any project. What the
// project's window should show afterwards a route returns (WindowChange),
// and the document shows it.
#pragma once

#include "brellix/core/device_areas.h"
#include "brellix/core/hardware_state.h"
#include "brellix/core/project_records.h"
#include "brellix/core/record_edits.h"
#include "brellix/core/record_images.h"
#include "brellix/core/services.h"

class CIni;
class CRavlink;

namespace blx {

// The project's own acts a transfer asks for beyond its records.
class ProjectSide {
 public:
  virtual ~ProjectSide() = default;
  virtual bool IsModified() const = 0;
  virtual void SetModifiedFlag(bool modified = true) = 0;
  virtual bool ExchangePending() const = 0;
  virtual void SetExchangePending(bool on) = 0;
  // A link by the family's route; -1 (after its message) when it does not open.
  virtual int OpenLink() = 0;
  virtual void CloseLink(int handle) = 0;
  // The imported hardware configuration and its file.
  virtual HardwareSlot& Hardware(int rack, int slotIndex) = 0;
  virtual CIni& HardwareIni() = 0;
};

struct TransferProject {
  ProjectRecords& records;
  RecordEdits& edits;
  RecordImages& images;
  DeviceAreas& device;
  ProjectSide& side;
  CRavlink& link;
  ProgressSink& progress;
  Notifier& notifier;
  Clock& clock;
  ModuleDialogs& dialogs;
};

}  // namespace blx
