// The document's transfer routines, listed once per route. The two route
// interfaces (transfer_routes.h) declare them from these lists, both routes
// (ControllerRoute, ManagerRoute) and the recorder override them from the
// same lists, and a route not attached answers each with its failure, so a
// routine is added here and implemented in its route.
// X(result, name, parameters, failure): failure is what the callers already
// take as a failed transfer.
#pragma once

#include <cstdint>

// The controller route (controller series 0): the *ByPlc routines,
// QueryPresentModules and DownloadModAdvWizard.
#define BLX_PLC_TRANSFER_ROUTINES(X)                                                                       \
  X(int, DownloadModuleParamsByPlc, (int link, int station, int position, int module), -1)                 \
  X(int, DownloadModAdvByPlc, (int link, int station, int position, int port, int set), -1)                \
  X(int, DownloadGroupListsByPlc, (int link, int station, int position, int groupList), -1)                \
  X(int, DownloadSequencesByPlc, (int link, int station, int position, int port, int sequence), -1)        \
  X(int, DownloadBacnetByPlc, (int link, int station, int position, int bacnet), -1)                       \
  X(int, RestoreDefaultsByPlc, (int link, int station, int position), -1)                                  \
  X(int, UploadModuleParamsByPlc, (int link, int station, int position), -1)                               \
  X(int, UploadModAdvByPlc, (int link, int station, int position, int port), -1)                           \
  X(int, UploadGroupListsByPlc, (int link, int station, int position), -1)                                 \
  X(int, UploadSequencesByPlc, (int link, int station, int position, int port), -1)                        \
  X(int, UploadBacnetByPlc, (int link, int station, int position), -1)                                     \
  /* Both ports' history rings into the document's history areas, oldest byte first. */                    \
  X(bool, UploadHistoryByPlc, (int link, int station, int position), false)                                \
  X(bool, SendShortCommandByPlc, (int link, int station, int position, int value), false)                  \
  X(bool, WriteControlRegisterByPlc, (int link, int station, int position), false)                         \
  /* The word as it travels (first byte in the low half); 0xFFFF is a failed */                            \
  /* read, and the link is then closed. */                                                                 \
  X(std::uint16_t, ReadFirmwareVersionByPlc, (int link, int station, int position), std::uint16_t{0xFFFF}) \
  /* Control registers 11 to 19 into the first 18 bytes of the document's */                               \
  /* status area (big-endian words), cleared first, filled only on success. */                             \
  X(bool, ReadModuleStatusByPlc, (int link, int station, int position), false)                             \
  /* Opens its own link: bit i set when extension i + 1 holds a BLX module */                              \
  /* (its word kept in the document); 0 when the link does not open. */                                    \
  X(std::uint32_t, QueryPresentModules, (), std::uint32_t{0})                                              \
  /* A new module and item set from the wizard, downloaded at once on */                                   \
  /* Download; what the project's window shows of it. */                                                   \
  X(WindowChange, DownloadModAdvWizard, (), WindowChange{})

// The manager route (controller series 1 and 2).
#define BLX_MANAGER_TRANSFER_ROUTINES(X)                                                                            \
  /* Each returns 1 (downloads) or true (uploads), or the failure code of the */                                    \
  /* step that failed; leaves the link open and tells the user nothing. */                                          \
  /* Module parameters: 1 done (also without a module at that index); */                                            \
  /* -1 protocol or BACnet word, -2 name, -3 mapping words failed. */                                               \
  X(int, DownloadModuleParamsByManager, (int link, int station, int rack, int slot, int module), -1)                \
  /* Item set of a port: 1 done (also without a set at that index); */                                              \
  /* -1 set header, -2 table header, -3 items, -4 codes, -5 descriptions. */                                        \
  X(int, DownloadModAdvByManager, (int link, int station, int rack, int slot, int port, int set), -1)               \
  /* Group list: -1 failed (also for an index that names no list). The Alt */                                       \
  /* form sends each chunk until it is answered (-1 the manager reported a */                                       \
  /* failure, -2 no good reply); its index -1 sends an empty group-list area. */                                    \
  X(int, DownloadGroupListsByManager, (int link, int station, int rack, int slot, int groupList), -1)               \
  X(int, DownloadGroupListsAltByManager, (int link, int station, int rack, int slot, int groupList), -1)            \
  X(int, DownloadSequencesByManager, (int link, int station, int rack, int slot, int port, int sequence), -1)       \
  /* BACnet map: -1 object image, -2 description image failed (or too large). */                                    \
  X(int, DownloadBacnetByManager, (int link, int station, int rack, int slot, int bacnet), -1)                      \
  X(int, RestoreDefaultsByManager, (int link, int station, int rack, int slot), -1)                                 \
  /* Uploads replace (or add) the record at (rack, slot); true and no change */                                     \
  /* when the module holds none. */                                                                                 \
  X(bool, UploadModuleParamsByManager, (int link, int station, int rack, int slot), false)                          \
  X(bool, UploadModAdvByManager, (int link, int station, int rack, int slot, int port), false)                      \
  X(bool, UploadGroupListsByManager, (int link, int station, int rack, int slot), false)                            \
  X(bool, UploadSequencesByManager, (int link, int station, int rack, int slot, int port), false)                   \
  X(bool, UploadBacnetByManager, (int link, int station, int rack, int slot), false)                                \
  /* Stops the recording (series 1), reads both ports' history blocks into */                                       \
  /* the document's history areas in recording order. */                                                            \
  X(bool, UploadHistoryByManager, (int link, int station, int rack, int slot), false)                               \
  X(bool, SendShortCommandByManager, (int link, int station, int rack, int slot, int value), false)                 \
  /* As received (big-endian), 0 on failure. */                                                                     \
  X(std::uint16_t, ReadFirmwareVersionByManager, (int link, int station, int rack, int slot), std::uint16_t{0})     \
  X(std::uint32_t, ReadFirmwareVersionLongByManager, (int link, int station, int rack, int slot), std::uint32_t{0}) \
  X(bool, ClearModuleLogByManager, (int link, int station, int rack, int slot, int value), false)                   \
  /* Status words into the document's status area: the first 9 (short) or all */                                    \
  /* 20 (long), cleared first and filled only on success. */                                                        \
  X(bool, ReadModuleStatusByManager, (int link, int station, int rack, int slot), false)                            \
  X(bool, ReadModuleStatusLongByManager, (int link, int station, int rack, int slot), false)                        \
  X(WindowChange, DownloadModAdvWizardByManager, (), WindowChange{})

#define BLX_DECLARE_TRANSFER_ROUTINE(result, name, parameters, failure) virtual result name parameters = 0;
#define BLX_OVERRIDE_TRANSFER_ROUTINE(result, name, parameters, failure) result name parameters override;
