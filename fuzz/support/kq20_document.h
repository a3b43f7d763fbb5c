// A document of KQ-20's profile and protocol on the fakes.
#pragma once

#include <string>

#include "fuzz/support/framework_fakes.h"

namespace fuzz {

FakeDocument::Factory Kq20DocumentFactory();

}  // namespace fuzz
