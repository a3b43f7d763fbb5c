// The document's transfer routines, listed once per route. A routine is
// added here, on its route's list, and its body written in its route
// (ControllerRoute or ManagerRoute); the rest follows from the line: the
// route interfaces (transfer_routes.h) declare it, a route not attached
// answers it with its failure, the recorder logs it by its name, and
// blxcli runs it by its name with the parameters after the link and station.
// X(result, name, (parameters), failure): every parameter is an int, named
// here; failure is what the callers already take as a failed transfer.
#pragma once

#include <cstdint>

// The controller route (controller series 0): the *ByPlc routines,
// QueryPresentModules and DownloadModAdvWizard.
#define BLX_PLC_TRANSFER_ROUTINES(X)                                                           \
  X(int, DownloadModuleParamsByPlc, (link, station, position, module), -1)                     \
  X(int, DownloadModAdvByPlc, (link, station, position, port, set), -1)                        \
  X(int, DownloadGroupListsByPlc, (link, station, position, groupList), -1)                    \
  X(int, DownloadSequencesByPlc, (link, station, position, port, sequence), -1)                \
  X(int, DownloadBacnetByPlc, (link, station, position, bacnet), -1)                           \
  X(int, RestoreDefaultsByPlc, (link, station, position), -1)                                  \
  X(int, UploadModuleParamsByPlc, (link, station, position), -1)                               \
  X(int, UploadModAdvByPlc, (link, station, position, port), -1)                               \
  X(int, UploadGroupListsByPlc, (link, station, position), -1)                                 \
  X(int, UploadSequencesByPlc, (link, station, position, port), -1)                            \
  X(int, UploadBacnetByPlc, (link, station, position), -1)                                     \
  /* Both ports' history rings into the document's history areas, oldest byte first. */        \
  X(bool, UploadHistoryByPlc, (link, station, position), false)                                \
  X(bool, SendShortCommandByPlc, (link, station, position, value), false)                      \
  X(bool, WriteControlRegisterByPlc, (link, station, position), false)                         \
  /* The word as it travels (first byte in the low half); 0xFFFF is a failed */                \
  /* read, and the link is then closed. */                                                     \
  X(std::uint16_t, ReadFirmwareVersionByPlc, (link, station, position), std::uint16_t{0xFFFF}) \
  /* Control registers 11 to 19 into the first 18 bytes of the document's */                   \
  /* status area (big-endian words), cleared first, filled only on success. */                 \
  X(bool, ReadModuleStatusByPlc, (link, station, position), false)                             \
  /* Opens its own link: bit i set when extension i + 1 holds a BLX module */                  \
  /* (its word kept in the document); 0 when the link does not open. */                        \
  X(std::uint32_t, QueryPresentModules, (), std::uint32_t{0})                                  \
  /* A new module and item set from the wizard, downloaded at once on */                       \
  /* Download; what the project's window shows of it. */                                       \
  X(WindowChange, DownloadModAdvWizard, (), WindowChange{})

// The manager route (controller series 1 and 2).
#define BLX_MANAGER_TRANSFER_ROUTINES(X)                                                            \
  /* Each returns 1 (downloads) or true (uploads), or the failure code of the */                    \
  /* step that failed; leaves the link open and tells the user nothing. */                          \
  /* Module parameters: 1 done (also without a module at that index); */                            \
  /* -1 protocol or BACnet word, -2 name, -3 mapping words failed. */                               \
  X(int, DownloadModuleParamsByManager, (link, station, rack, slot, module), -1)                    \
  /* Item set of a port: 1 done (also without a set at that index); */                              \
  /* -1 set header, -2 table header, -3 items, -4 codes, -5 descriptions. */                        \
  X(int, DownloadModAdvByManager, (link, station, rack, slot, port, set), -1)                       \
  /* Group list: -1 failed (also for an index that names no list). The Alt */                       \
  /* form sends each chunk until it is answered (-1 the manager reported a */                       \
  /* failure, -2 no good reply); its index -1 sends an empty group-list area. */                    \
  X(int, DownloadGroupListsByManager, (link, station, rack, slot, groupList), -1)                   \
  X(int, DownloadGroupListsAltByManager, (link, station, rack, slot, groupList), -1)                \
  X(int, DownloadSequencesByManager, (link, station, rack, slot, port, sequence), -1)               \
  /* BACnet map: -1 object image, -2 description image failed (or too large). */                    \
  X(int, DownloadBacnetByManager, (link, station, rack, slot, bacnet), -1)                          \
  X(int, RestoreDefaultsByManager, (link, station, rack, slot), -1)                                 \
  /* Uploads replace (or add) the record at (rack, slot); true and no change */                     \
  /* when the module holds none. */                                                                 \
  X(bool, UploadModuleParamsByManager, (link, station, rack, slot), false)                          \
  X(bool, UploadModAdvByManager, (link, station, rack, slot, port), false)                          \
  X(bool, UploadGroupListsByManager, (link, station, rack, slot), false)                            \
  X(bool, UploadSequencesByManager, (link, station, rack, slot, port), false)                       \
  X(bool, UploadBacnetByManager, (link, station, rack, slot), false)                                \
  /* Stops the recording (series 1), reads both ports' history blocks into */                       \
  /* the document's history areas in recording order. */                                            \
  X(bool, UploadHistoryByManager, (link, station, rack, slot), false)                               \
  X(bool, SendShortCommandByManager, (link, station, rack, slot, value), false)                     \
  /* As received (big-endian), 0 on failure. */                                                     \
  X(std::uint16_t, ReadFirmwareVersionByManager, (link, station, rack, slot), std::uint16_t{0})     \
  X(std::uint32_t, ReadFirmwareVersionLongByManager, (link, station, rack, slot), std::uint32_t{0}) \
  X(bool, ClearModuleLogByManager, (link, station, rack, slot, value), false)                       \
  /* Status words into the document's status area: the first 9 (short) or all */                    \
  /* 20 (long), cleared first and filled only on success. */                                        \
  X(bool, ReadModuleStatusByManager, (link, station, rack, slot), false)                            \
  X(bool, ReadModuleStatusLongByManager, (link, station, rack, slot), false)                        \
  X(WindowChange, DownloadModAdvWizardByManager, (), WindowChange{})

// A list's parameter names as the parameters of a declaration: (a, b) as
// (int a, int b), () as ().
#define BLX_ROUTINE_PARAMETERS(names) (BLX_ROUTINE_INTS names)
// The names as the arguments of a call: (a, b) as a, b.
#define BLX_ROUTINE_ARGUMENTS(names) BLX_ROUTINE_UNWRAP names
#define BLX_ROUTINE_UNWRAP(...) __VA_ARGS__
#define BLX_ROUTINE_INTS(...)                                                                                      \
  __VA_OPT__(BLX_ROUTINE_PICK(__VA_ARGS__, BLX_ROUTINE_INT6, BLX_ROUTINE_INT5, BLX_ROUTINE_INT4, BLX_ROUTINE_INT3, \
                              BLX_ROUTINE_INT2, BLX_ROUTINE_INT1, )(__VA_ARGS__))
#define BLX_ROUTINE_PICK(a1, a2, a3, a4, a5, a6, chosen, ...) chosen
#define BLX_ROUTINE_INT1(a) int a
#define BLX_ROUTINE_INT2(a, ...) int a, BLX_ROUTINE_INT1(__VA_ARGS__)
#define BLX_ROUTINE_INT3(a, ...) int a, BLX_ROUTINE_INT2(__VA_ARGS__)
#define BLX_ROUTINE_INT4(a, ...) int a, BLX_ROUTINE_INT3(__VA_ARGS__)
#define BLX_ROUTINE_INT5(a, ...) int a, BLX_ROUTINE_INT4(__VA_ARGS__)
#define BLX_ROUTINE_INT6(a, ...) int a, BLX_ROUTINE_INT5(__VA_ARGS__)

#define BLX_DECLARE_TRANSFER_ROUTINE(result, name, names, failure) \
  virtual result name BLX_ROUTINE_PARAMETERS(names) = 0;
#define BLX_OVERRIDE_TRANSFER_ROUTINE(result, name, names, failure) result name BLX_ROUTINE_PARAMETERS(names) override;
