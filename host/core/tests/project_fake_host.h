// A host with module documents that behave like the module stubs: on 10902
// a module stores its bytes in the serialize buffer, on 10901 it records
// what it found there.
#pragma once

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "comm/ravlink.h"
#include "common/core/app/host_services.h"
#include "host/core/project_host.h"

struct FakeDocument {
  std::string title;
  // Stored on 10902; a document without a state stores nothing.
  std::vector<std::uint8_t> state;
  bool storesState = true;
  // An empty entry means 10901 arrived while the buffer held no bytes; a missing entry means the
  // command did not arrive.
  std::vector<std::vector<std::uint8_t>> loaded;  // one entry per 10901
  std::vector<int> commands;
};

class FakeProjectHost : public qrv::host::ProjectHost {
 public:
  // code -> (module name, library); a module opens only when it is listed.
  std::map<std::string, std::pair<std::string, std::string>> table;
  std::vector<FakeDocument> documents;  // opening order
  // Filled by OpenModuleByCode alone, also with codes it refuses, so documents a test sets up
  // through OpenDocument do not show here.
  std::vector<std::string> openedCodes;
  std::vector<std::string> eventLog;
  int closeAllCount = 0;
  // Runs before the state goes into the buffer, so a test can look at the disk in the middle of a
  // save.
  std::function<void()> onStoreState;

  void OpenDocument(const std::string& code) {
    const auto& [name, library] = table.at(code);
    documents.push_back({name, {}, true, {}, {}});
    m_open.Add(library, code);
  }
  void AddHostDocument() { documents.push_back({"System", {}, false, {}, {}}); }
  // Returns the first match as a reference into the vector; opening another document can move the
  // elements and leave it dangling.
  FakeDocument& Doc(const std::string& title) {
    for (auto& d : documents) {
      if (d.title == title) return d;
    }
    throw std::runtime_error("no document " + title);
  }

  std::vector<std::string> OpenDocumentTitles() override {
    std::vector<std::string> titles;
    for (auto it = documents.rbegin(); it != documents.rend(); ++it) titles.push_back(it->title);
    return titles;
  }
  void SendModuleCommand(std::size_t index, int command) override {
    // The index counts from the document opened last, as in OpenDocumentTitles: with three
    // documents, index 0 is documents[2] and index 2 is documents[0].
    FakeDocument& doc = documents[documents.size() - 1 - index];
    doc.commands.push_back(command);
    eventLog.push_back(doc.title + ":" + std::to_string(command));
    CRavlink link;
    if (command == qrv::ID_MODULE_STORE_STATE) {
      if (onStoreState) onStoreState();
      if (doc.storesState) link.SetSerializeData(doc.state.data(), static_cast<int>(doc.state.size()));
    } else if (command == qrv::ID_MODULE_LOAD_STATE) {
      // GetSerializeData is given no size, so the buffer starts at full capacity and is then cut
      // to the count returned.
      std::vector<std::uint8_t> buffer(CRavlink::kSerializeCapacity);
      const int n = link.GetSerializeData(buffer.data());
      buffer.resize(static_cast<std::size_t>(n));
      doc.loaded.push_back(buffer);
    }
  }
  const qrv::host::OpenModuleList& OpenModules() override { return m_open; }
  void ClearOpenModules() override {
    eventLog.push_back("clear lists");
    m_open.Clear();
  }
  std::string ModuleNameByCode(const std::string& code) override {
    auto it = table.find(code);
    return it == table.end() ? "" : it->second.first;
  }
  bool OpenModuleByCode(const std::string& code) override {
    openedCodes.push_back(code);
    auto it = table.find(code);
    if (it == table.end()) return false;
    // A library already on the list counts as opened and gets no second document.
    if (m_open.Contains(it->second.second)) return true;
    OpenDocument(code);
    return true;
  }
  void CloseAllDocuments() override {
    ++closeAllCount;
    eventLog.push_back("close all");
    // The open-module list is left alone here. Without ClearOpenModules as well, OpenModuleByCode
    // would report success for a library whose document is gone.
    documents.clear();
  }

 private:
  qrv::host::OpenModuleList m_open;
};
