/*
 * Gives fuzz targets real files to parse: the first request for the folder creates it, and later
 * writes and reads go through paths inside it.
 */
#include "fuzz/support/temp_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/support/check.h"

namespace fuzz {
namespace {

// Removes the folder when the process ends.
struct Folder {
  Folder() {
    const char* base = std::getenv("TMPDIR");
    // An unset and an empty TMPDIR both fall back to /tmp; mkdtemp then overwrites the X's in
    // place, so path holds the real name.
    path = std::string(base && *base ? base : "/tmp") + "/qrv-fuzz-XXXXXX";
    FUZZ_CHECK(::mkdtemp(path.data()) != nullptr);
  }
  ~Folder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  std::string path;
};

}  // namespace

const std::string& TempFolder() {
  static const Folder folder;
  return folder.path;
}

std::string WriteTempFile(const std::string& name, const std::uint8_t* data, std::size_t size) {
  const std::string path = TempFolder() + "/" + name;
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing flushes the buffer, so a late write error still reaches the check below.
  out.close();
  FUZZ_CHECK(out.good());
  return path;
}

std::vector<std::uint8_t> ReadTempFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace fuzz
