/*
 * Turns the block table text into one layout per module type and answers lookups on the result.
 * load() hands the lines of a [type] section to parseTypeLine, which fills a TypeLayout step by
 * step: a block line creates the block, and the bit, repeat, whole, password and secret lines
 * after it add to that block. Byte ranges go through parseRange, so a stored range starts after
 * the four mask bytes and ends inside its block. Errors leave as ConfigError with the line number
 * in front.
 */
#include "sim/kqsim/block_table.h"

namespace kqsim {
namespace {

// load() looks for this message prefix to tell a finished error from one that still lacks its line
// number, so the two texts must stay alike.
[[noreturn]] void fail(const ConfigLine& line, const std::string& what) {
    throw ConfigError("block table line " + std::to_string(line.number) + ": " + what);
}

// "offset+length" or, in a repeat line, "offset+length@stride".
ByteRange parseRange(const ConfigLine& line, const std::string& word, std::size_t step, const BlockLayout& block) {
    const auto plus = word.find('+');
    if (plus == std::string::npos) fail(line, "range \"" + word + "\" is not offset+length");
    const auto at = word.find('@');
    // Only repeat lines pass a step above 0; with step 0 a stride adds nothing.
    const std::size_t stride = at == std::string::npos ? 0 : requireNumber(word.substr(at + 1), 65535, "stride");
    ByteRange r;
    // Item k of a repeat lies k strides further on: "10+2@4" at step 3 gives offset 10 + 4 * 3 =
    // 22 and length 2, so bytes 22 and 23.
    r.offset = requireNumber(word.substr(0, plus), 65535, "offset") + stride * step;
    r.length = requireNumber(word.substr(plus + 1, at == std::string::npos ? std::string::npos : at - plus - 1), 65535, "length");
    // A range may touch the end of the block but not cross it: in an 8-byte block 4+4 passes and
    // 5+4 fails.
    if (r.offset < 4 || r.length == 0 || r.offset + r.length > block.size)
        fail(line, "range \"" + word + "\" lies outside block " + std::to_string(block.id) + " after its change mask");
    return r;
}

// Returns the stored block itself, not a copy, so that the callers change the layout in place.
BlockLayout& requireBlock(TypeLayout& type, const ConfigLine& line, const std::string& word) {
    const auto id = static_cast<std::uint16_t>(requireNumber(word, 0xFFFF, "block id"));
    auto it = type.blocks.find(id);
    if (it == type.blocks.end()) fail(line, "block " + word + " is not declared before its bits");
    return it->second;
}

void parseTypeLine(TypeLayout& type, const ConfigLine& line) {
    const auto w = splitWords(line.text);
    const std::string& verb = w[0];
    if (verb == "block") {
        // block <id> <size> [reply=<payload bytes>]
        if (w.size() < 3) fail(line, "block needs id and size");
        BlockLayout b;
        b.id = static_cast<std::uint16_t>(requireNumber(w[1], 0xFFFF, "block id"));
        b.size = requireNumber(w[2], 4096, "block size");
        if (b.size < 4) fail(line, "a block holds at least its change mask");
        // Without a reply= option a reply carries as many payload bytes as the block keeps.
        b.replySize = b.size;
        for (std::size_t i = 3; i < w.size(); ++i) {
            if (w[i].rfind("reply=", 0) != 0) fail(line, "unknown option " + w[i]);
            b.replySize = requireNumber(w[i].substr(6), 4096, "reply size");
        }
        // A second block line with the same id replaces the first, along with the bits and secrets
        // already added to it.
        type.blocks[b.id] = std::move(b);
    } else if (verb == "bit") {
        // bit <block> <mask bit> <range>...
        if (w.size() < 4) fail(line, "bit needs block, bit and ranges");
        auto& b = requireBlock(type, line, w[1]);
        const auto bit = static_cast<std::uint32_t>(requireNumber(w[2], 0xFFFFFFFF, "bit"));
        for (std::size_t i = 3; i < w.size(); ++i) b.fieldsByBit[bit].push_back(parseRange(line, w[i], 0, b));
    } else if (verb == "repeat") {
        // repeat <count> <block> <first bit> <range@stride>...: item k gets bit (first >> k)
        if (w.size() < 5) fail(line, "repeat needs count, block, first bit and ranges");
        const auto count = requireNumber(w[1], 32, "count");
        auto& b = requireBlock(type, line, w[2]);
        const auto first = static_cast<std::uint32_t>(requireNumber(w[3], 0xFFFFFFFF, "bit"));
        for (std::size_t k = 0; k < count; ++k) {
            // With first bit 0x4 the items get 0x4, 0x2 and 0x1; a fourth would shift to 0, which
            // no change mask could select.
            const std::uint32_t bit = first >> k;
            if (bit == 0) fail(line, "repeat runs past bit 0");
            for (std::size_t i = 4; i < w.size(); ++i) b.fieldsByBit[bit].push_back(parseRange(line, w[i], k, b));
        }
    } else if (verb == "whole") {
        // whole <block>: a block without change mask, written as a whole
        if (w.size() != 2) fail(line, "whole needs a block");
        requireBlock(type, line, w[1]).wholeWrite = true;
    } else if (verb == "password") {
        // password <block> <bit> <offset>
        if (w.size() != 4) fail(line, "password needs block, bit and offset");
        auto& b = requireBlock(type, line, w[1]);
        b.passwordBit = static_cast<std::uint32_t>(requireNumber(w[2], 0xFFFFFFFF, "bit"));
        b.passwordOffset = requireNumber(w[3], 65535, "offset");
        if (b.passwordOffset < 4 || b.passwordOffset + 4 > b.size) fail(line, "password field outside the block");
    } else if (verb == "secret") {
        // secret <block> <range>...
        if (w.size() < 3) fail(line, "secret needs block and ranges");
        auto& b = requireBlock(type, line, w[1]);
        for (std::size_t i = 2; i < w.size(); ++i) b.secrets.push_back(parseRange(line, w[i], 0, b));
    } else {
        fail(line, "unknown entry \"" + verb + "\"");
    }
}

} // namespace

void BlockTables::load(const std::string& text) {
    for (const auto& section : parseConfigText(text)) {
        if (section.header[0] != "type" || section.header.size() < 2)
            throw ConfigError("block table line " + std::to_string(section.number) + ": expected [type <code> <name>]");
        TypeLayout type;
        type.typeCode = static_cast<std::uint16_t>(requireNumber(section.header[1], 0xFFFF, "type code"));
        type.name = section.header.size() > 2 ? section.header[2] : section.header[1];
        for (const auto& line : section.lines) {
            try {
                parseTypeLine(type, line);
            } catch (const ConfigError& e) {
                // Errors raised by fail() already name the line and go on unchanged; others get
                // the prefix here.
                const std::string what = e.what();
                if (what.rfind("block table line", 0) == 0) throw;
                fail(line, what);
            }
        }
        // Stored only once all lines of the section have parsed, so a bad section adds nothing,
        // while the sections before it stay. A repeated type code replaces the earlier layout.
        m_types[type.typeCode] = std::move(type);
    }
}

const TypeLayout* BlockTables::find(std::uint16_t typeCode) const {
    auto it = m_types.find(typeCode);
    return it == m_types.end() ? nullptr : &it->second;
}

// Walks all types because one id can stand for a different block in each, and joins their ranges.
// The result may hold repeated or overlapping ranges, and is empty if no type has the block.
std::vector<ByteRange> BlockTables::secretsOfAnyType(std::uint16_t id) const {
    std::vector<ByteRange> out;
    for (const auto& [code, type] : m_types) {
        const BlockLayout* b = type.find(id);
        if (!b) continue;
        out.insert(out.end(), b->secrets.begin(), b->secrets.end());
        // A password bit of 0 marks a block without a password field, so its offset means nothing.
        if (b->passwordBit) out.push_back({b->passwordOffset, 4});
    }
    return out;
}

const BlockTables& BlockTables::builtin() {
    // Parsed at the first call and shared from then on; the language runs this initialiser once
    // even when several threads call together.
    static const BlockTables tables = [] {
        BlockTables t;
        t.load(kBuiltinBlockTables);
        return t;
    }();
    return tables;
}

} // namespace kqsim
