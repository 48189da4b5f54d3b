#pragma once
// The counts of one engine's transform changes. A system that finds a count where it was at
// its last look knows that nothing of that kind has happened in that engine since.

#include <cstdint>

namespace eng {

struct TransformChanges {
    /// Every change of a transform's local values, of a parent and of an object's layer.
    std::uint64_t moves = 0;
    /// Every change that may change a lossyScale: a scale set, a parent changed.
    std::uint64_t scales = 0;
    /// Watchers being told right now (checked in debug builds: the lists hold still then).
    int telling = 0;
};

} // namespace eng
