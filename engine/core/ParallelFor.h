#pragma once
// Runs job(i) for every i in [0, count) on a few persistent worker threads and the caller, and
// returns once all are done. For work whose pieces touch disjoint data (rows of a picture);
// never for game logic, whose order must not depend on threads.
#include <functional>

namespace engine {

void ParallelFor(int count, const std::function<void(int)>& job);
// Threads that take part, the caller included.
int ParallelWorkers();

} // namespace engine
