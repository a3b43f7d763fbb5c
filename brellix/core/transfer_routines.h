// The document's transfer routines, listed once per route. The two route
// interfaces (transfer_routes.h) declare them from these lists, the recorder
// overrides them from the same lists, and a route not attached answers each
// with its failure, so a routine is added or changed in one place.
// X(result, name, parameters, failure): failure is what the callers already
// take as a failed transfer.
#pragma once

#include <cstdint>

// The controller route (controller series 0): the *ByPlc routines,
// QueryPresentModules and DownloadModAdvWizard.
#define BLX_PLC_TRANSFER_ROUTINES(X)                                                                      \
  X(int, DownloadModuleParamsByPlc, (int link, int station, int position, int module), -1)               \
  X(int, DownloadModAdvByPlc, (int link, int station, int position, int port, int set), -1)              \
  X(int, DownloadGroupListsByPlc, (int link, int station, int position, int groupList), -1)              \
  X(int, DownloadSequencesByPlc, (int link, int station, int position, int port, int sequence), -1)      \
  X(int, DownloadBacnetByPlc, (int link, int station, int position, int bacnet), -1)                     \
  X(int, RestoreDefaultsByPlc, (int link, int station, int position), -1)                                \
  X(int, UploadModuleParamsByPlc, (int link, int station, int position), -1)                             \
  X(int, UploadModAdvByPlc, (int link, int station, int position, int port), -1)                         \
  X(int, UploadGroupListsByPlc, (int link, int station, int position), -1)                               \
  X(int, UploadSequencesByPlc, (int link, int station, int position, int port), -1)                      \
  X(int, UploadBacnetByPlc, (int link, int station, int position), -1)                                   \
  X(bool, UploadHistoryByPlc, (int link, int station, int position), false)                              \
  X(bool, SendShortCommandByPlc, (int link, int station, int position, int value), false)                \
  X(bool, WriteControlRegisterByPlc, (int link, int station, int position), false)                       \
  X(std::uint16_t, ReadFirmwareVersionByPlc, (int link, int station, int position), std::uint16_t{0xFFFF}) \
  /* The status words into the document's status area (9 words). */                                     \
  X(bool, ReadModuleStatusByPlc, (int link, int station, int position), false)                           \
  /* Bit i set: extension position i + 1 holds a module. */                                             \
  X(std::uint32_t, QueryPresentModules, (), std::uint32_t{0})                                            \
  X(WindowChange, DownloadModAdvWizard, (), WindowChange{})

// The manager route (controller series 1 and 2).
#define BLX_MANAGER_TRANSFER_ROUTINES(X)                                                                          \
  X(int, DownloadModuleParamsByManager, (int link, int station, int rack, int slot, int module), -1)              \
  X(int, DownloadModAdvByManager, (int link, int station, int rack, int slot, int port, int set), -1)             \
  X(int, DownloadGroupListsByManager, (int link, int station, int rack, int slot, int groupList), -1)             \
  X(int, DownloadGroupListsAltByManager, (int link, int station, int rack, int slot, int groupList), -1)          \
  X(int, DownloadSequencesByManager, (int link, int station, int rack, int slot, int port, int sequence), -1)     \
  X(int, DownloadBacnetByManager, (int link, int station, int rack, int slot, int bacnet), -1)                    \
  X(int, RestoreDefaultsByManager, (int link, int station, int rack, int slot), -1)                               \
  X(bool, UploadModuleParamsByManager, (int link, int station, int rack, int slot), false)                        \
  X(bool, UploadModAdvByManager, (int link, int station, int rack, int slot, int port), false)                    \
  X(bool, UploadGroupListsByManager, (int link, int station, int rack, int slot), false)                          \
  X(bool, UploadSequencesByManager, (int link, int station, int rack, int slot, int port), false)                 \
  X(bool, UploadBacnetByManager, (int link, int station, int rack, int slot), false)                              \
  X(bool, UploadHistoryByManager, (int link, int station, int rack, int slot), false)                             \
  X(bool, SendShortCommandByManager, (int link, int station, int rack, int slot, int value), false)               \
  X(std::uint16_t, ReadFirmwareVersionByManager, (int link, int station, int rack, int slot), std::uint16_t{0})   \
  X(std::uint32_t, ReadFirmwareVersionLongByManager, (int link, int station, int rack, int slot), std::uint32_t{0}) \
  X(bool, ClearModuleLogByManager, (int link, int station, int rack, int slot, int value), false)                 \
  /* The status words into the document's status area (9 words, or all 20 for the long form). */                 \
  X(bool, ReadModuleStatusByManager, (int link, int station, int rack, int slot), false)                          \
  X(bool, ReadModuleStatusLongByManager, (int link, int station, int rack, int slot), false)                      \
  X(WindowChange, DownloadModAdvWizardByManager, (), WindowChange{})

#define BLX_DECLARE_TRANSFER_ROUTINE(result, name, parameters, failure) virtual result name parameters = 0;
#define BLX_OVERRIDE_TRANSFER_ROUTINE(result, name, parameters, failure) result name parameters override;
