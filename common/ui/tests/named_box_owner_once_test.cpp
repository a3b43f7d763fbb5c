// The owner of the boxes the host names is the process's: a name given from
// a module library (common/ui linked into it as a static library) inside
// the program's is the one the program reads, and its end gives the
// program's back.
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <wx/frame.h>

#include "common/ui/named_box_owner.h"
#include "support/wx_test_app.h"

namespace qrv {
namespace {

TEST(NamedBoxOwnerOnce, ANameGivenByTheModuleInsideTheProgramsIsReadAndEndedAsOne) {
  test::EnsureWxApp();
  void* probe = dlopen(QRV_MODULE_PROBE_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(probe, nullptr) << dlerror();
  auto moduleName = reinterpret_cast<void* (*)(wxWindow*)>(dlsym(probe, "ProbeNameBoxOwner"));
  auto moduleEnd = reinterpret_cast<void (*)(void*)>(dlsym(probe, "ProbeEndBoxOwnerName"));
  ASSERT_TRUE(moduleName && moduleEnd);
  auto* programs = new wxFrame(nullptr, wxID_ANY, "Program's owner");
  auto* modules = new wxFrame(nullptr, wxID_ANY, "Module's owner");

  {
    const NamedBoxOwner named(programs);
    EXPECT_EQ(HostBoxOwner(), programs);
    void* moduleNamed = moduleName(modules);
    EXPECT_EQ(HostBoxOwner(), modules) << "the module's name is not the one the program reads";
    moduleEnd(moduleNamed);
    EXPECT_EQ(HostBoxOwner(), programs) << "the end of the module's name did not give the program's back";
  }
  EXPECT_EQ(HostBoxOwner(), nullptr);

  programs->Destroy();
  modules->Destroy();
  test::Pump();
  dlclose(probe);
}

}  // namespace
}  // namespace qrv
