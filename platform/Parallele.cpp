#include "platform/Parallele.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

void EnParallele(std::int64_t n, const std::function<void(std::int64_t)>& f)
{
    std::atomic<std::int64_t> nSuivant{0};
    const auto boucle = [&] {
        for (std::int64_t k = nSuivant++; k < n; k = nSuivant++)
            f(k);
    };
    const std::int64_t nCoeurs = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> tFils;
    for (std::int64_t i = 1; i < std::min(n, nCoeurs); ++i) {
        try {
            tFils.emplace_back(boucle);
        } catch (const std::system_error&) {
            break;
        }
    }
    boucle();
    for (std::thread& fil : tFils)
        fil.join();
}
