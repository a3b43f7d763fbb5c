// Work run once inside the toolkit's next turn of its main loop, at a
// priority above its events: inside a yield that the caller starts next, it
// runs under that yield's choice of what may be served.
#pragma once

namespace qrv::toolkit {

using YieldTurnWork = void (*)();

// work runs once, at the next turn of the toolkit's main loop.
void RunAtNextTurn(YieldTurnWork work);

}  // namespace qrv::toolkit
