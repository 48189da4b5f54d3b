#pragma once
// Bullet's small blocks (collision objects, shapes, broadphase proxies and tree nodes) from
// the engine's pool, beside one another on memory that may have large pages, instead of
// scattered through the heap among everything else a level builds (physics room only).

namespace eng::physics {

/// Routes Bullet's allocations through the pool from now on; once per process, before the
/// first world. Blocks Bullet took from the heap before are still given back there.
void usePoolForBullet();

} // namespace eng::physics
