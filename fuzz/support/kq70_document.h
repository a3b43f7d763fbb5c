// A document of KQ-70's profile on the fakes: three blocks, block 32 taken
// from 480-byte replies, block 0 archived with its numbers little-endian.
#pragma once

#include "fuzz/support/framework_fakes.h"

namespace fuzz {

FakeDocument::Factory Kq70DocumentFactory();

}  // namespace fuzz
