// RecordImages: the images of the records as a module holds them (group
// list, sequence, BACnet map, descriptions, module parameters) and their
// readers. Built images end in the link's check value; the group list's
// last one is kept for the download.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "brellix/core/blx_archive.h"
#include "brellix/core/project_records.h"

class CRavlink;

namespace blx {

class RecordImages {
 public:
  // link computes the check values.
  RecordImages(ProjectRecords& records, const CRavlink& link) : m_records(records), m_link(link) {}
  // Nodes of groups read from an image go into this tree.
  void Attach(TreeSink* tree) { m_tree = tree; }

  void SerializeGroup(BlxArchive& ar, int gl, int g, int form);
  // Loading: reads GroupCount groups into group list gl (nodes and links too).
  bool SerializeGroupListGroups(BlxArchive& ar, int gl);
  void SerializeSequenceImage(BlxArchive& ar, int seq);
  void SerializeBACnetDescriptions(BlxArchive& ar, int map);
  void SerializeModbusAdvanceTable(BlxArchive& ar, int table, int set);
  // Length word, head, groups, check value (also kept in the download buffer).
  std::vector<std::uint8_t> BuildGroupListImage(int gl);
  std::vector<std::uint8_t> BuildSequenceImage(int seq);
  // A module keeps a sequence image with its check value in 1024 bytes: at
  // most this many entries.
  static constexpr std::size_t kMaxSequenceEntries = 247;
  bool SequenceFitsModule(int seq);
  std::vector<std::uint8_t> BuildBACnetObjectImage(int map);
  std::vector<std::uint8_t> BuildModuleParamImage(int module);
  // Read back (check value dropped, not verified); false changes nothing.
  bool ReadGroupListImage(const std::vector<std::uint8_t>& image, int gl);
  bool ReadSequenceImage(const std::vector<std::uint8_t>& image, int seq);
  std::vector<std::uint8_t>& GroupListImageBuffer() { return m_groupListImage; }

 private:
  void SetNodeText(TreeItem node, const std::string& text);

  ProjectRecords& m_records;
  const CRavlink& m_link;
  TreeSink* m_tree = nullptr;
  std::vector<std::uint8_t> m_groupListImage;
};

}  // namespace blx
