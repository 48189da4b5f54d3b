#include "app/ReplayFile.h"

#include <gtest/gtest.h>

namespace {

using app::ReplayEvent;
using K = ReplayEvent::Kind;

app::ReplayHeader header() {
    app::ReplayHeader h;
    h.game = app::gameVersion();
    h.seed = 0xFFFFFFFFFFFFFFF0ULL; // past 2^63: the seed keeps every bit
    h.scene = "5.Levels";
    h.width = 2340;
    h.height = 1080;
    h.clock = app::ReplayClock::Sum;
    h.adFill = 0.25f;
    h.store = R"({"cash":120,"name":"é"})";
    h.safeArea = {132.0f, 0.0f, 96.5f, 40.0f};
    return h;
}

ReplayEvent event(K kind) {
    ReplayEvent e;
    e.kind = kind;
    return e;
}

// Three frames that between them use every field and every kind of event.
std::vector<app::ReplayFrame> frames() {
    std::vector<app::ReplayFrame> f(3);
    f[0].dt = 0.016f;
    f[0].input.axes = {0.5f, -0.25f, 0.0f, 1.0f};
    f[0].input.buttons[1] = true;
    f[0].input.keys[static_cast<std::size_t>(eng::Key::Right)] = true;
    f[0].input.lastDevice = eng::InputDevice::Touch;
    f[0].input.touchScreen = true;
    ReplayEvent down = event(K::PointerDown);
    down.pointer = -1;
    down.value = {100.5f, 200.25f};
    ReplayEvent move = event(K::PointerMove);
    move.pointer = 1234567890123LL;
    move.value = {1.0f, 2.0f};
    ReplayEvent pause = event(K::AppPause);
    pause.paused = true;
    ReplayEvent size = event(K::ScreenSize);
    size.value = {1280.0f, 600.0f};
    ReplayEvent edges = event(K::SafeArea);
    edges.safeArea = {0.0f, 88.0f, 0.0f, 34.0f};
    f[0].events = {down, move, event(K::PointerUp), pause, size, edges};

    f[1].dt = 0.016f; // same dt and input: the record is one byte
    f[1].input = f[0].input;
    f[2].dt = 0.05f;
    f[2].suspended = true;
    ReplayEvent click = event(K::Script);
    click.action.kind = app::ScriptAction::Kind::Call;
    click.action.name = "GameManager";
    click.action.operation = "PausePanel";
    click.action.arg = -3;
    click.action.line = 12;
    ReplayEvent slider = event(K::Script);
    slider.action.kind = app::ScriptAction::Kind::Slider;
    slider.action.name = "sensitivity";
    slider.action.value = 0.7f;
    slider.action.arg = std::string("text");
    f[2].events = {click,
                   slider,
                   event(K::PointerCancel),
                   event(K::CancelAllPointers),
                   event(K::AdClosed),
                   event(K::BannerTapped)};
    return f;
}

std::string file(const app::ReplayHeader& h = header()) {
    app::ReplayWriter w(h);
    for (const auto& f : frames())
        w.add(f);
    return w.finish({event(K::Quit)});
}

void expectSameEvents(const std::vector<ReplayEvent>& a, const std::vector<ReplayEvent>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (std::size_t i = 0; i < a.size(); ++i) {
        SCOPED_TRACE("event " + std::to_string(i));
        EXPECT_EQ(a[i].kind, b[i].kind);
        EXPECT_EQ(a[i].pointer, b[i].pointer);
        EXPECT_EQ(a[i].value, b[i].value);
        EXPECT_EQ(a[i].paused, b[i].paused);
        EXPECT_EQ(a[i].action.kind, b[i].action.kind);
        EXPECT_EQ(a[i].action.name, b[i].action.name);
        EXPECT_EQ(a[i].action.operation, b[i].action.operation);
        EXPECT_EQ(a[i].action.value, b[i].action.value);
        EXPECT_EQ(a[i].action.arg, b[i].action.arg);
        EXPECT_EQ(a[i].action.line, b[i].action.line);
        EXPECT_EQ(a[i].safeArea, b[i].safeArea);
    }
}

TEST(ReplayFile, EveryFrameAndEventReadsBackAsWritten) {
    std::string error;
    auto r = app::parseReplay(file(), error);
    ASSERT_TRUE(r) << error;
    const auto want = frames();
    EXPECT_EQ(r->header.seed, header().seed);
    EXPECT_EQ(r->header.scene, "5.Levels");
    EXPECT_EQ(r->header.width, 2340);
    EXPECT_EQ(r->header.clock, app::ReplayClock::Sum);
    EXPECT_EQ(r->header.adFill, 0.25f);
    EXPECT_EQ(r->header.store, header().store);
    EXPECT_EQ(r->header.safeArea, header().safeArea);
    ASSERT_EQ(r->frames.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i));
        const auto& got = r->frames[i];
        EXPECT_EQ(got.dt, want[i].dt);
        EXPECT_EQ(got.suspended, want[i].suspended);
        expectSameEvents(got.events, want[i].events);
        if (want[i].suspended) continue;
        EXPECT_EQ(got.input.axes, want[i].input.axes);
        EXPECT_EQ(got.input.buttons, want[i].input.buttons);
        EXPECT_EQ(got.input.keys, want[i].input.keys);
        EXPECT_EQ(got.input.lastDevice, want[i].input.lastDevice);
        EXPECT_EQ(got.input.touchScreen, want[i].input.touchScreen);
    }
    expectSameEvents(r->trailingEvents, {event(K::Quit)});
}

TEST(ReplayFile, AFileCutAnywhereOrChangedAnywhereIsRefused) {
    const std::string whole = file();
    std::string error;
    for (std::size_t n = 0; n < whole.size(); ++n) {
        SCOPED_TRACE("cut to " + std::to_string(n) + " bytes");
        EXPECT_FALSE(app::parseReplay(whole.substr(0, n), error));
        EXPECT_FALSE(error.empty());
    }
    for (std::size_t i = 0; i < whole.size(); ++i) {
        SCOPED_TRACE("byte " + std::to_string(i) + " changed");
        std::string bad = whole;
        bad[i] = static_cast<char>(bad[i] ^ 0x20);
        EXPECT_FALSE(app::parseReplay(bad, error));
    }
}

TEST(ReplayFile, ReplaysOfAnotherGameVersionOrFormatAreRefusedSayingSo) {
    app::ReplayHeader old = header();
    old.game = "0.0.1";
    std::string error;
    EXPECT_FALSE(app::parseReplay(file(old), error));
    EXPECT_NE(error.find("version 0.0.1"), std::string::npos) << error;

    std::string otherFormat = file();
    otherFormat[8] = 9; // the format number follows the magic
    EXPECT_FALSE(app::parseReplay(otherFormat, error));
    EXPECT_NE(error.find("format 9"), std::string::npos) << error;

    EXPECT_FALSE(app::parseReplay("0.5 tap Fire1\n", error));
    EXPECT_EQ(error, "not a replay file");
}

// A whole file (its checksum right) around any header text: what a crafted run link carries.
std::string fileWithHeader(const std::string& json) {
    std::string out = "LSREPLAY";
    out += std::string("\x01\x00", 2);
    const auto n = static_cast<std::uint32_t>(json.size());
    out.append(reinterpret_cast<const char*>(&n), 4);
    out += json;
    out += std::string("\x02\x00", 2); // the events after the last frame: none
    std::uint64_t h = 0xcbf29ce484222325ULL;
    for (unsigned char c : out) {
        h ^= c;
        h *= 0x100000001b3ULL;
    }
    out += '\xff';
    out.append(4, '\0'); // no frames
    out.append(reinterpret_cast<const char*>(&h), 8);
    return out;
}

TEST(ReplayFile, AWholeFileWhoseHeaderHasAFieldOfTheWrongKindIsRefusedWithoutAThrow) {
    const std::string game = app::gameVersion();
    const std::string good =
        R"({"game":")" + game +
        R"(","seed":null,"scene":"","width":640,"height":360,"fps":60,)"
        R"("clock":"fixed","ads":{"fill":1,"latency":1,"duration":3},"store":""})";
    std::string error;
    ASSERT_TRUE(app::parseReplay(fileWithHeader(good), error)) << error;
    auto with = [&](const std::string& from, const std::string& to) {
        std::string j = good;
        j.replace(j.find(from), from.size(), to);
        return j;
    };
    for (const std::string& bad :
         {with(R"("width":640)", R"("width":"640")"), with(R"("seed":null)", R"("seed":-1)"),
          with(R"("fps":60)", R"("fps":1e40)"), with(R"("width":640)", R"("width":99999999999)"),
          with(R"("ads":{"fill":1,)", R"("ads":{"fill":[],)"),
          with(R"("store":"")", R"("store":{})"), with(R"("clock":"fixed")", R"("clock":"slow")"),
          with(R"("scene":"",)", ""), with(R"(,"store":"")", R"(,"store":"","safeArea":[1,2])")}) {
        error.clear();
        EXPECT_FALSE(app::parseReplay(fileWithHeader(bad), error)) << bad;
        EXPECT_NE(error.find("wrong kind"), std::string::npos) << bad << ": " << error;
    }
}

} // namespace
