// The module's 256-byte parameter block over the controller route.
#include "brellix/core/transfer/controller_route.h"
#include "brellix/core/transfer/section_images.h"
#include "brellix/core/transfer_project.h"

namespace blx {

namespace {
constexpr std::uint16_t kParamAddress = 0;
constexpr int kParamBytes = 256;
constexpr int kNameByte = 2 * kModuleNameWord;
}  // namespace

int ControllerRoute::DownloadModuleParamsByPlc(int handle, int station, int position, int module) {
  ProgressScope progress(m_project, 15, 1);
  if (!m_project.records.Modules().Get(module)) {
    progress->SetPos(1);
    return 1;
  }
  // Copies the module's name into its block first, as the module expects it there.
  const std::vector<std::uint8_t> image = m_project.images.BuildModuleParamImage(module);
  const Step s = WriteChunked(handle, station, position, WIN_WRITE_DATA, kParamAddress, image, true);
  if (s != Step::kDone) return Code(s, 1);
  progress->SetPos(1);
  return 1;
}

int ControllerRoute::UploadModuleParamsByPlc(int handle, int station, int position) {
  ProgressScope progress(m_project, 12, 1);
  std::vector<std::uint8_t> image;
  const Step s = ReadChunked(handle, station, position, WIN_READ_DATA, kParamAddress, kParamBytes, image);
  if (s != Step::kDone) return Code(s, 1);
  if (!m_project.edits.AddModule()) {
    progress->SetPos(1);
    return kUploadNotAdded;
  }
  const int index = m_project.records.Modules().Count() - 1;
  const int extension = position - 99;
  BLXCOM& module = *m_project.records.Modules().Get(index);
  module.Slot = extension;
  std::copy(image.begin(), image.end(), module.params.bytes.begin());
  Name32 name{};
  std::copy_n(image.begin() + kNameByte, name.size(), name.begin());
  // The record keeps the module's own name even where the tree refuses it;
  // a module that holds no name keeps the one it was added with.
  if (HoldsName(FieldText(name))) {
    m_project.records.Modules().Rename(index, FieldText(name));
    module.Name = name;
  }
  if (BACnet* map = m_project.records.BACnets().Get(m_project.records.BACnets().Count() - 1)) map->Slot = extension;
  m_project.side.SetModifiedFlag();
  progress->SetPos(1);
  return 1;
}

}  // namespace blx
