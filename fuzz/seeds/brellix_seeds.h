// Seeds of the Brellix fuzz targets (see brellix_seeds.cpp).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace fuzzseeds {

using PutFn = std::function<void(const std::string& target, const std::string& name,
                                 const std::vector<std::uint8_t>& bytes)>;
void BrellixSeeds(const PutFn& put);

}  // namespace fuzzseeds
