/*
 * Leaves the translation of key values to characters to GDK.
 */
#include "common/ui/toolkit/key_values.h"

#include <gdk/gdk.h>

namespace qrv::toolkit {

unsigned KeyValueCharacter(unsigned keyValue) { return gdk_keyval_to_unicode(keyValue); }

}  // namespace qrv::toolkit
