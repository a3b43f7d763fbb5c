// A KQ-90 document core on the fakes (it searches nothing).
#pragma once

#include "fuzz/support/framework_fakes.h"

namespace fuzz {

FakeDocument::Factory Kq90DocumentFactory();

}  // namespace fuzz
