// Seeds of the KQ-90 fuzz targets (see kq90_seeds.cpp).
#pragma once

#include "fuzz/seeds/brellix_seeds.h"

namespace fuzzseeds {

void Kq90Seeds(const PutFn& put);

}  // namespace fuzzseeds
