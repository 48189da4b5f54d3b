#pragma once
// The game's sounds and textures made on worker threads from the start of the process, while
// the window opens and the splash shows. The first look-up of either (Sounds::get(),
// Textures::get()) waits for its worker; made once per process, so only the first AssetWork
// starts anything. A build without threads makes them in small parts between frames instead
// (makeSome), and a look-up before the last part makes the rest at once.

#include <thread>

namespace content {

class AssetWork {
  public:
    /// Starts the workers, unless an earlier AssetWork of this process did; without threads
    /// the assets are made on first use instead.
    AssetWork();
    /// Waits for the workers this object started.
    ~AssetWork();
    AssetWork(const AssetWork&) = delete;
    AssetWork& operator=(const AssetWork&) = delete;

    /// Makes parts of the sounds and textures for about `budgetMs` of wall time, textures
    /// first; true once all are made. For a build without threads.
    static bool makeSome(double budgetMs);

  private:
    std::thread sounds_;
    std::thread textures_;
};

} // namespace content
