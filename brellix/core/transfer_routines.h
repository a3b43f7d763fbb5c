// The document's transfer routines, listed once. The Transfers interface
// and the controller route's PlcTransfers declare them from these lists, and
// every implementation overrides them from the same lists, so a routine is
// added or changed in one place. X(result, name, parameters).
#pragma once

#include <cstdint>

// The controller route (controller series 0): the *ByPlc routines,
// QueryPresentModules and DownloadModAdvWizard.
#define BLX_PLC_TRANSFER_ROUTINES(X)                                                              \
  X(int, DownloadModuleParamsByPlc, (int link, int station, int position, int module))           \
  X(int, DownloadModAdvByPlc, (int link, int station, int position, int port, int set))          \
  X(int, DownloadGroupListsByPlc, (int link, int station, int position, int groupList))          \
  X(int, DownloadSequencesByPlc, (int link, int station, int position, int port, int sequence))  \
  X(int, DownloadBacnetByPlc, (int link, int station, int position, int bacnet))                 \
  X(int, RestoreDefaultsByPlc, (int link, int station, int position))                            \
  X(int, UploadModuleParamsByPlc, (int link, int station, int position))                         \
  X(int, UploadModAdvByPlc, (int link, int station, int position, int port))                     \
  X(int, UploadGroupListsByPlc, (int link, int station, int position))                           \
  X(int, UploadSequencesByPlc, (int link, int station, int position, int port))                  \
  X(int, UploadBacnetByPlc, (int link, int station, int position))                               \
  X(bool, UploadHistoryByPlc, (int link, int station, int position))                             \
  X(bool, SendShortCommandByPlc, (int link, int station, int position, int value))               \
  X(bool, WriteControlRegisterByPlc, (int link, int station, int position))                      \
  X(std::uint16_t, ReadFirmwareVersionByPlc, (int link, int station, int position))              \
  /* The status words into the document's status area (9 words). */                             \
  X(bool, ReadModuleStatusByPlc, (int link, int station, int position))                          \
  /* Bit i set: extension position i + 1 holds a module. */                                     \
  X(std::uint32_t, QueryPresentModules, ())                                                      \
  X(WindowChange, DownloadModAdvWizard, ())

// The manager route (controller series 1 and 2).
#define BLX_MANAGER_TRANSFER_ROUTINES(X)                                                                  \
  X(int, DownloadModuleParamsByManager, (int link, int station, int rack, int slot, int module))          \
  X(int, DownloadModAdvByManager, (int link, int station, int rack, int slot, int port, int set))         \
  X(int, DownloadGroupListsByManager, (int link, int station, int rack, int slot, int groupList))         \
  X(int, DownloadGroupListsAltByManager, (int link, int station, int rack, int slot, int groupList))      \
  X(int, DownloadSequencesByManager, (int link, int station, int rack, int slot, int port, int sequence)) \
  X(int, DownloadBacnetByManager, (int link, int station, int rack, int slot, int bacnet))                \
  X(int, RestoreDefaultsByManager, (int link, int station, int rack, int slot))                           \
  X(bool, UploadModuleParamsByManager, (int link, int station, int rack, int slot))                       \
  X(bool, UploadModAdvByManager, (int link, int station, int rack, int slot, int port))                   \
  X(bool, UploadGroupListsByManager, (int link, int station, int rack, int slot))                         \
  X(bool, UploadSequencesByManager, (int link, int station, int rack, int slot, int port))                \
  X(bool, UploadBacnetByManager, (int link, int station, int rack, int slot))                             \
  X(bool, UploadHistoryByManager, (int link, int station, int rack, int slot))                            \
  X(bool, SendShortCommandByManager, (int link, int station, int rack, int slot, int value))              \
  X(std::uint16_t, ReadFirmwareVersionByManager, (int link, int station, int rack, int slot))             \
  X(std::uint32_t, ReadFirmwareVersionLongByManager, (int link, int station, int rack, int slot))         \
  X(bool, ClearModuleLogByManager, (int link, int station, int rack, int slot, int value))                \
  /* The status words into the document's status area (9 words, or all 20 for the long form). */         \
  X(bool, ReadModuleStatusByManager, (int link, int station, int rack, int slot))                         \
  X(bool, ReadModuleStatusLongByManager, (int link, int station, int rack, int slot))                     \
  X(WindowChange, DownloadModAdvWizardByManager, ())

#define BLX_DECLARE_TRANSFER_ROUTINE(result, name, parameters) virtual result name parameters = 0;
#define BLX_OVERRIDE_TRANSFER_ROUTINE(result, name, parameters) result name parameters override;
