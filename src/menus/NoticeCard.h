#pragma once
// A short line for the player over whatever screen is up ("Progress could not be saved: the
// disk is full"): a slate strip at the top of the screen that leaves by itself after a few
// seconds of real time and never takes a touch. It lives for the whole run; every host
// installs it once (installNoticeCard), and anything may show a line on it (showNotice).

#include "platform/core/Component.h"
#include "platform/core/Handle.h"

#include <functional>
#include <string>

namespace eng {
class Engine;
class Label;
} // namespace eng

namespace menus {

class NoticeCard : public eng::Component {
    ENG_COMPONENT(NoticeCard, eng::Component)
  public:
    /// Name of the card's object (its canvas is a child of it).
    static constexpr const char* kObjectName = "NoticeCard";
    /// Canvas sort order: above every screen, the ad cards and the turn-phone card.
    static constexpr int kSortOrder = 5100;
    /// Seconds of real time a line stays up.
    static constexpr float kSeconds = 6.0f;

    /// Shows `text` now for kSeconds, in place of any line already up.
    void show(const std::string& text);
    /// True while a line is up.
    bool showing() const;
    /// The line up now, or the last one shown.
    const std::string& text() const { return text_; }
    /// Told of every line shown (a host mirrors them where tools can read them).
    std::function<void(const std::string&)> onShow;

    /// The strip's canvas object and its label.
    eng::Handle<eng::GameObject> card;
    eng::Handle<eng::Label> line;

    void onUpdate() override;

  private:
    std::string text_;
    float shownFor_ = 0.0f;
};

/// Shows text on the run's card, when there is one.
void showNotice(eng::Engine& engine, const std::string& text);

} // namespace menus
