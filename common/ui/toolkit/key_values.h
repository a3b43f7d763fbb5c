// GTK's key values (a key with its shift level, as a key event carries it
// raw).
#pragma once

namespace qrv::toolkit {

// The character the key value types; 0 for a key that types none.
unsigned KeyValueCharacter(unsigned keyValue);

}  // namespace qrv::toolkit
