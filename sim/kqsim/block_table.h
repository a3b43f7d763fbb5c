#pragma once
// What each module type keeps: its parameter blocks (size on record, size
// of the payload in a reply) and, per block, which bytes each change-mask
// bit of a write may change. Loaded from the text table in profiles/blocks.conf.
#include "sim/kqsim/common_names.h"

#include <map>
#include <string>

namespace kqsim {

struct ByteRange {
    std::size_t offset = 0;
    std::size_t length = 0;
};

struct BlockLayout {
    std::uint16_t id = 0;
    std::size_t size = 0;        // bytes kept and accepted in a write
    std::size_t replySize = 0;   // payload bytes sent in a read or write reply
    std::map<std::uint32_t, std::vector<ByteRange>> fieldsByBit;
    // Bit whose field carries a new device password (four bytes at passwordOffset).
    std::uint32_t passwordBit = 0;
    std::size_t passwordOffset = 0;
    // The block has no change mask: a write replaces every byte of it.
    bool wholeWrite = false;
    // Fields the frame log never shows (logins the device keeps).
    std::vector<ByteRange> secrets;
};

struct TypeLayout {
    std::uint16_t typeCode = 0;
    std::string name;
    std::map<std::uint16_t, BlockLayout> blocks;
    const BlockLayout* find(std::uint16_t id) const {
        auto it = blocks.find(id);
        return it == blocks.end() ? nullptr : &it->second;
    }
};

class BlockTables {
public:
    // Parses the table text; throws ConfigError naming the line.
    void load(const std::string& text);
    const TypeLayout* find(std::uint16_t typeCode) const;
    // The bytes of block id that hold a secret in any module type: its
    // secret fields and its new-password field. For a frame whose type is
    // not known (or not trusted), so that masking never depends on it.
    std::vector<ByteRange> secretsOfAnyType(std::uint16_t id) const;
    static const BlockTables& builtin();

private:
    std::map<std::uint16_t, TypeLayout> m_types;
};

// The text shipped in profiles/blocks.conf, compiled in.
extern const char* const kBuiltinBlockTables;

} // namespace kqsim
