// Transaction ids of requests. Seeded once per generator; every id differs
// from the one before, so a late reply to one request is never taken for the
// answer to the next (reseeding from the clock per request repeated ids
// within a second).
#pragma once

#include <cstdint>
#include <random>

namespace fw {

class TransactionIds {
 public:
  TransactionIds();
  explicit TransactionIds(std::uint32_t seed) : m_engine(seed) {}
  std::uint32_t Next();

 private:
  std::mt19937 m_engine;
  std::uint32_t m_last = 0;
};

}  // namespace fw
