// What every module's test harness is made of: a document core of the
// module on the framework's fakes, what it sent and showed, and one of its
// pages opened on node 0 of a scripted device. A module's harness adds
// only its own sides (a Modbus master, a run-status port) and devices.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "comm/wire/request_header.h"
#include "modules/framework/core/document/module_document_core.h"
#include "modules/framework/core/protocol/shared_names.h"
#include "support/fake_grid_site.h"
#include "support/fake_page_site.h"
#include "support/fakes.h"

namespace fwtest {

// The ids of the boxes shown, in order.
inline std::vector<int> BoxIds(const std::vector<Box>& boxes) {
  std::vector<int> ids;
  for (const auto& b : boxes) ids.push_back(b.id);
  return ids;
}

// Command and block of every request the link was sent, "2:11" for a read
// of block 0x11.
inline std::vector<std::string> RequestCodes(const FakeLink& link) {
  std::vector<std::string> out;
  for (const Bytes& r : link.sentRequests) {
    const auto h = fw::RequestHeader::FromBytes(r.data());
    char text[16];
    std::snprintf(text, sizeof text, "%u:%02X", h.CommandOrStatus(), h.BlockId());
    out.push_back(text);
  }
  return out;
}

// The payloads of the write requests the link was sent, with their block ids.
inline std::vector<std::pair<std::uint16_t, Bytes>> BlockWrites(const FakeLink& link) {
  std::vector<std::pair<std::uint16_t, Bytes>> writes;
  for (const Bytes& r : link.sentRequests) {
    const auto header = fw::RequestHeader::FromBytes(r.data());
    if (header.CommandOrStatus() == fw::kCmdWrite)
      writes.emplace_back(header.BlockId(), Bytes(r.begin() + fw::RequestHeader::kSize, r.end()));
  }
  return writes;
}

// The fakes a document core takes as its services, over a scripted link
// or a real one; a UI that answers questions as a test needs in place of
// the one that says OK to all.
template <class Link, class Ui = FakeUi>
struct ServicesOn {
  Link link;
  FakePacer pacer;
  FakeProgress progress;
  Ui ui;
  FakeHost host;
  MemoryStateBuffer state;
  TempDir dir;

  fw::DocumentServices Services() {
    return fw::DocumentServices{link, pacer, progress, ui, host, state, dir.path() + "/Config"};
  }
};

using FakeServices = ServicesOn<FakeLink>;

// A document core of type Core over the fakes. A module's harness makes
// it with Make; its own sides are gone before the document is, which is
// safe because a document touches them only while it works.
template <class Core, class Ui = FakeUi>
struct DocumentHarness : ServicesOn<FakeLink, Ui> {
  using ServicesOn<FakeLink, Ui>::link;
  using ServicesOn<FakeLink, Ui>::ui;
  std::unique_ptr<Core> doc;

  fw::ModuleConfigProtocol& protocol() { return doc->Protocol(); }
  fw::NodeTable& nodes() { return doc->Nodes(); }
  std::vector<int> BoxIds() const { return fwtest::BoxIds(ui.boxes); }
  std::vector<std::string> Requests() const { return RequestCodes(link); }

  // A new document of the profile, started as File New does; the further
  // arguments follow the services into the core's constructor.
  template <class... Extra>
  void Make(const fw::ModuleProfile& profile, Extra&&... extra) {
    doc = std::make_unique<Core>(profile, this->Services(), std::forward<Extra>(extra)...);
    doc->OnNewDocument();
  }
};

// Picks the constructor of ModulePage that also makes the harness.
struct WithHarness {};

// A page of type Page on harness H, on node 0 of one scripted device; the
// page's window side (and its grid's, for a page with a grid) recorded.
template <class H, class Page, class Site = FakePageSite>
struct ModulePage {
  H h;
  Site site;
  FakeGridSite grid;
  Page page;

  ModulePage() = default;
  // The arguments make the page (a framework page under another
  // dialog id, for example).
  template <class... PageArgs>
  explicit ModulePage(PageArgs&&... pageArgs) : page(std::forward<PageArgs>(pageArgs)...) {}
  // The first argument makes the harness, the others the page.
  template <class HArg, class... PageArgs>
  ModulePage(WithHarness, HArg&& harnessArg, PageArgs&&... pageArgs)
      : h(std::forward<HArg>(harnessArg)), page(std::forward<PageArgs>(pageArgs)...) {}

  // The link answers as this one device; the document searches and opens
  // node 0, the page (and its grid) gets its sites and initialises, and
  // the requests so far are forgotten. False when the node did not open
  // (the page is left untouched then).
  bool OpenPage(const FakeDevice& device) {
    h.link.devices = {device};
    h.doc->SearchModules();
    if (!h.doc->OpenNode(0)) return false;
    page.SetDocument(h.doc.get());
    page.SetSite(&site);
    if constexpr (requires(Page& d) { d.Grid().SetSite(&grid); }) page.Grid().SetSite(&grid);
    page.OnInitDialog();
    h.link.sentRequests.clear();
    return true;
  }
  // The payloads of the writes sent, with their block ids.
  std::vector<std::pair<std::uint16_t, Bytes>> Writes() const { return BlockWrites(h.link); }
  std::vector<int> BoxIds() const { return fwtest::BoxIds(site.boxes); }
};

}  // namespace fwtest
