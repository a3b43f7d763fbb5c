// Targets that parse files get the input as a file in a private temporary
// folder, made once per process and removed at exit.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

// The process's folder (created on first use).
const std::string& TempFolder();
// Writes the bytes to name inside that folder and returns its path.
std::string WriteTempFile(const std::string& name, const std::uint8_t* data, std::size_t size);
std::vector<std::uint8_t> ReadTempFile(const std::string& path);

}  // namespace fuzz
