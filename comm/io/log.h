// Failure reasons of the transports go to one function, set by the shared
// library that carries this code (so every library reports to the same sink).
#pragma once

#include <string>

namespace comm::io {

using LogFunction = void (*)(const std::string& line);

void SetLogFunction(LogFunction function);
void Log(const std::string& line);

}  // namespace comm::io
