#pragma once
// An engine with the UI service on a 1920 × 1080 screen, one canvas, and a receiver whose
// operations record what controls call.

#include "platform/core/Engine.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiSystem.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace test {

class Receiver : public eng::Component {
    ENG_COMPONENT(Receiver, eng::Component)
  public:
    static void bindMethods(eng::MethodBinder<Receiver>& b) {
        b.bind("Panel", &Receiver::panel);
        b.bind("Value", &Receiver::value);
    }
    void panel(int code) { codes.push_back(code); }
    void value(float v) { values.push_back(v); }
    std::vector<int> codes;
    std::vector<float> values;
};

class UiFixture : public ::testing::Test {
  protected:
    UiFixture() : ui(eng::UiSystem::install(engine)) {
        engine.setScreenSize({1920.0f, 1080.0f});
        canvasObject = &engine.createObject("Canvas");
        canvas = &canvasObject->addComponent<eng::Canvas>();
        receiverObject = &engine.createObject("Manager");
        receiver = &receiverObject->addComponent<Receiver>();
    }
    /// A child of `parent` (the canvas when null) carrying a widget of type T.
    template <class T> T& add(const std::string& name, eng::GameObject* parent = nullptr) {
        return (parent ? parent : canvasObject)->createChild(name).addComponent<T>();
    }
    /// Press and release the mouse at a point, screen pixels.
    void tap(eng::Vec2 px) {
        ui.pointerDown(eng::kMousePointer, px);
        ui.pointerUp(eng::kMousePointer, px);
    }

    eng::Engine engine;
    eng::UiSystem& ui;
    eng::GameObject* canvasObject = nullptr;
    eng::Canvas* canvas = nullptr;
    eng::GameObject* receiverObject = nullptr;
    Receiver* receiver = nullptr;
};

} // namespace test
