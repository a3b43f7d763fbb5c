// Where the project Open chooser starts: beside the last project, or where
// the shipped empty project lies the first time.
#include "host/core/host_paths.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace qrv::host {
namespace {

TEST(ProjectOpenFolder, FirstTheProgramsConfigFolderThenTheLastProjectsFolder) {
  const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe").parent_path();
  EXPECT_EQ(ProjectOpenFolder({}), (program / "Config").string());
  EXPECT_EQ(ProjectOpenFolder({"/home/ann/plants/plant.qrv", "/tmp/old.qrv"}), "/home/ann/plants");
  EXPECT_EQ(ProjectOpenFolder({"/plant.qrv"}), "/");
}

}  // namespace
}  // namespace qrv::host
