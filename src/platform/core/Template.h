#pragma once
// A scene-object template: a function that builds a fresh hierarchy under a root object.
// Spawning one runs it, places the root and runs the creation steps of what it built.

#include <functional>
#include <memory>
#include <string>

namespace eng {

class GameObject;

class Template {
  public:
    using Builder = std::function<void(GameObject& root)>;

    Template() = default;
    /// A template whose root is named `name` and filled by `build`.
    Template(std::string name, Builder build)
        : def_(std::make_shared<const Def>(Def{std::move(name), std::move(build)})) {}

    /// False for an unset template (spawning it does nothing).
    explicit operator bool() const { return def_ != nullptr; }
    const std::string& name() const;
    /// Fills `root` with the template's hierarchy.
    void build(GameObject& root) const {
        if (def_ && def_->build) def_->build(root);
    }

  private:
    struct Def {
        std::string name;
        Builder build;
    };
    std::shared_ptr<const Def> def_;
};

inline const std::string& Template::name() const {
    static const std::string empty;
    return def_ ? def_->name : empty;
}

} // namespace eng
