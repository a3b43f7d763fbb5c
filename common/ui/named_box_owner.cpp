/*
 * Keeps the current owner in one pointer; each NamedBoxOwner saves the name it replaces, so nested
 * ones must end in reverse order.
 */
#include "common/ui/named_box_owner.h"

#include <wx/app.h>
#include <wx/thread.h>

namespace qrv {
namespace {

wxWindow* g_namedOwner = nullptr;

}  // namespace

wxWindow* HostBoxOwner() {
  if (!wxTheApp || !wxIsMainThread()) return nullptr;
  return g_namedOwner;
}

NamedBoxOwner::NamedBoxOwner(wxWindow* owner) : m_previous(g_namedOwner) { g_namedOwner = owner; }

NamedBoxOwner::~NamedBoxOwner() { g_namedOwner = m_previous; }

}  // namespace qrv
