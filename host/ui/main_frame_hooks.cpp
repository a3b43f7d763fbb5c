/*
 * Gathers the hooks of the separate parts into one shared object, handed out by reference, so a
 * caller's change reaches later callers.
 */
#include "host/ui/main_frame_hooks.h"

namespace qrv::host {

namespace {

MainFrameHooks FilledHooks() {
  MainFrameHooks hooks;
  AddLinkHooks(hooks);
  AddProjectHooks(hooks);
  AddSiblingToolHooks(hooks);
  AddLanguageMenuHook(hooks);
  AddAboutHook(hooks);
  return hooks;
}

}  // namespace

MainFrameHooks& FrameHooks() {
  static MainFrameHooks hooks = FilledHooks();
  return hooks;
}

}  // namespace qrv::host
