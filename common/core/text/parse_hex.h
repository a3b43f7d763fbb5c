// Hex text typed into an edit field or grid cell, as a 32-bit number.
#pragma once

#include <cstdint>
#include <string_view>

// Upper or lower case, with or without a leading "0x"; parsing stops at the
// first character that is not a hex digit; more than eight digits keep the
// last eight. Empty text gives 0.
std::int32_t ParseHexText(std::string_view text);
