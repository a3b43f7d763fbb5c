/*
 * Looks up the active project afresh on each call, from the source if one is set, otherwise from
 * the stored pointer, and passes register mapping calls to it.
 */
#include "brellix/app/active_project.h"

#include "brellix/core/brellix_doc.h"

namespace blx {

namespace {

CBrellixDoc* g_activeDoc = nullptr;
// Built on first use, so a call during another file's static initialisation still finds it
// constructed.
std::function<CBrellixDoc*()>& ActiveDocSource() {
  static std::function<CBrellixDoc*()> source;
  return source;
}

}  // namespace

// A source that returns null still wins over g_activeDoc.
CBrellixDoc* GetActiveProjectDoc() { return ActiveDocSource() ? ActiveDocSource()() : g_activeDoc; }

void SetActiveProjectDoc(CBrellixDoc* doc) {
  if (doc) JoinActiveProject(*doc);
  g_activeDoc = doc;
}

void SetActiveProjectDocSource(std::function<CBrellixDoc*()> source) { ActiveDocSource() = std::move(source); }

void JoinActiveProject(CBrellixDoc& doc) {
  doc.SetActiveProjectHooks([]() -> const CBrellixDoc* { return GetActiveProjectDoc(); },
                            [](const CBrellixDoc* gone) {
                              // A replaced document keeps its hooks, so its end must not clear a
                              // newer pointer.
                              if (g_activeDoc == gone) g_activeDoc = nullptr;
                            });
}

int EncodeMappingRegister(const std::string& access, int d) {
  const CBrellixDoc* doc = GetActiveProjectDoc();
  return doc ? doc->Parts().hw.EncodeMappingRegister(access, d) : -1;
}

int DecodeMappingRegister(const std::string& access, int index) {
  const CBrellixDoc* doc = GetActiveProjectDoc();
  return doc ? doc->Parts().hw.DecodeMappingRegister(access, index) : 0;
}

}  // namespace blx
