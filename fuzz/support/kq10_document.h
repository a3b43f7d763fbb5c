// A document of KQ-10's profile and protocol on the fakes.
#pragma once

#include <string>

#include "fuzz/support/framework_fakes.h"

namespace fuzz {

FakeDocument::Factory Kq10DocumentFactory();

}  // namespace fuzz
