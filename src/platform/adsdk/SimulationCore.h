#pragma once
// State shared by both simulated networks and every ad object: the host clock, the queue of
// due callbacks, the fill source, the full-screen card, the banners on screen and the event
// records. One mutex guards it and the state of every ad object; callbacks never run under it,
// and nothing held by it may lock it again when destroyed.

#include "AdTypes.h"
#include "platform/core/Random.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

namespace eng::adsdk {

class BannerAd;

/// Which thread raises a queued callback: the primary network's worker or the main thread.
enum class Lane { Worker, Main };

class SimulationCore {
  public:
    struct Due {
        double at = 0.0;
        std::uint64_t seq = 0;
        Lane lane = Lane::Main;
        std::function<void()> run;
    };

    struct Card {
        AdNetwork network = AdNetwork::Primary;
        std::string format;
        std::string unit;
        bool recorded = true;
        /// Schedules the format's close callbacks; `completed` is false when closed early.
        std::function<void(bool completed)> onClose;
        double shownAt = 0.0;
        double duration = 0.0;
        bool closeRequested = false;
    };

    std::mutex& mutex() const { return mutex_; }

    // Everything below is called with mutex() held.

    /// False once the owning simulation has shut down; ad objects then do nothing.
    bool alive() const { return alive_; }
    /// Host time in seconds, as last handed to the simulation.
    double now() const { return now_; }
    /// Moves the clock on; it never goes back.
    void advanceTo(double hostSeconds);
    /// Queues `run` on `lane`, due `delaySeconds` from now; equal times keep queueing order.
    void schedule(double delaySeconds, Lane lane, std::function<void()> run);
    /// Removes and returns every queued callback due by now, in due order.
    std::vector<Due> takeDue();
    /// Draws one fill decision for `network` from the seeded source.
    bool decideFill(AdNetwork network);
    /// A fresh id for an ad object.
    std::uint64_t nextId() { return ++lastId_; }

    // Settings, with the meaning AdSimulation gives them; values arrive checked.
    double fillRate(AdNetwork network) const { return fill_[index(network)]; }
    void setFillRate(AdNetwork network, double rate) { fill_[index(network)] = rate; }
    double latency() const { return latency_; }
    void setLatency(double seconds) { latency_ = seconds; }
    double showDuration() const { return showDuration_; }
    void setShowDuration(double seconds) { showDuration_ = seconds; }
    bool autoClose() const { return autoClose_; }
    void setAutoClose(bool on) { autoClose_ = on; }
    void setSeed(std::uint64_t seed) { random_.setSeed(seed); }
    void setPauseHandler(std::function<void(bool)> handler) { pauseHandler_ = std::move(handler); }

    /// Appends a record at the current host time.
    void record(AdNetwork network, std::string_view format, std::string_view unit,
                std::string_view event);
    const std::vector<AdEventRecord>& records() const { return records_; }
    void clearRecords() { records_.clear(); }

    bool cardShowing() const { return card_.has_value(); }
    /// Puts a card on screen, records the show and queues the pause notification; false when a
    /// card is already showing.
    bool openCard(Card card);
    /// Marks the card to close at the next delivery.
    void requestCardClose();
    /// Closes the card if it is due (duration over with auto-close, or a close request): records
    /// the close, queues the resume notification, then the format's callbacks. The closed card
    /// is handed back so its closures are destroyed after the lock is released.
    std::optional<Card> closeDueCard();
    /// The card as the host sees it.
    std::optional<FullScreenCard> cardView() const;

    /// Puts a loaded banner on screen (or updates it).
    void showBanner(std::uint64_t id, std::weak_ptr<BannerAd> ad, BannerState state);
    /// Takes a banner off the screen; unknown ids are ignored.
    void hideBanner(std::uint64_t id);
    /// Banners on screen whose objects still live, oldest first.
    std::vector<BannerState> banners() const;
    /// The oldest banner on screen whose object still lives.
    std::shared_ptr<BannerAd> firstBanner() const;

    /// What shutdown hands back to be destroyed outside the lock.
    struct Leftovers {
        std::vector<Due> queue;
        std::optional<Card> card;
    };
    /// Ends the simulation: nothing runs or shows any more.
    Leftovers shutdown();

  private:
    struct ShownBanner {
        std::uint64_t id = 0;
        std::weak_ptr<BannerAd> ad;
        BannerState state;
    };

    static int index(AdNetwork network) { return network == AdNetwork::Primary ? 0 : 1; }
    void queuePauseNotice(bool paused);

    mutable std::mutex mutex_;
    bool alive_ = true;
    double now_ = 0.0;
    double fill_[2] = {1.0, 1.0};
    double latency_ = 1.0;
    double showDuration_ = 3.0;
    bool autoClose_ = true;
    Random random_;
    std::uint64_t lastSeq_ = 0;
    std::uint64_t lastId_ = 0;
    std::vector<Due> queue_;
    std::optional<Card> card_;
    std::vector<ShownBanner> banners_;
    std::vector<AdEventRecord> records_;
    std::function<void(bool)> pauseHandler_;
};

} // namespace eng::adsdk
