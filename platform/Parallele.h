#pragma once

#include <cstdint>
#include <functional>

// Calls f(k) for every k in [0, n), on as many threads as the machine has cores (never
// more than n), each thread taking the next k as it ends one; returns once all have
// ended. Without threads to be had, on this thread alone.
void EnParallele(std::int64_t n, const std::function<void(std::int64_t)>& f);
