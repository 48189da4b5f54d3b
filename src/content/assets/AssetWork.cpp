#include "AssetWork.h"

#include "Sounds.h"
#include "Textures.h"
#include "platform/core/Log.h"
#include "platform/core/Threads.h"

#include <atomic>
#include <chrono>
#include <system_error>

namespace content {

AssetWork::AssetWork() {
    static std::atomic<bool> started{false};
    if (started.exchange(true) || !eng::kHasThreads) return;
    try {
        sounds_ = std::thread([] { Sounds::get(); });
        textures_ = std::thread([] { Textures::get(); });
    } catch (const std::system_error& e) {
        eng::Log::info(std::string("Sounds and textures are made on first use: ") + e.what());
    }
}

bool AssetWork::makeSome(double budgetMs) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(
                           std::chrono::duration<double, std::milli>(budgetMs));
    do {
        if (Textures::makeSome() && Sounds::makeSome()) return true;
    } while (Clock::now() < end);
    return false;
}

AssetWork::~AssetWork() {
    if (sounds_.joinable()) sounds_.join();
    if (textures_.joinable()) textures_.join();
}

} // namespace content
