/*
 * Keeps the concrete baseline type private, so callers see only PlainBase and makePlain.
 */
#include "PlainObjects.h"

namespace bench {
namespace {
struct Plain final : PlainBase {
    void update() override { value += 1.0f; }
};
} // namespace

std::unique_ptr<PlainBase> makePlain() {
    return std::make_unique<Plain>();
}

} // namespace bench
