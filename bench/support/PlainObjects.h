#pragma once
// Baseline objects for hook benchmarks. Their class lives in another translation unit so that
// the optimiser cannot turn the baseline's virtual calls into direct ones.

#include <memory>

namespace bench {

struct PlainBase {
    virtual ~PlainBase() = default;
    /// Adds one to the object's value.
    virtual void update() = 0;
    float value = 0.0f;
};

/// A plain object whose update adds one to its value.
std::unique_ptr<PlainBase> makePlain();

} // namespace bench
