/*
 * Spreads the indexes of a loop over a pool of threads that is started on first use and kept until
 * exit. Run publishes the job under the mutex, wakes the workers, draws indexes alongside them and
 * then waits for those still busy. The pool has one job slot, so calls must not overlap, and a job
 * must not start another pooled loop. A job must not throw either, since an exception leaving a
 * worker thread ends the program.
 */
#include "engine/core/ParallelFor.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {
namespace {

class Pool {
public:
    Pool() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        // The caller counts as one of at most eight: 16 cores give 7 workers, one core gives none.
        const unsigned extra = std::min(cores, 8u) - 1;
        for (unsigned i = 0; i < extra; ++i) m_threads.emplace_back([this] { Work(); });
    }
    ~Pool() {
        {
            std::lock_guard lock(m_mutex);
            m_stop = true;
        }
        m_wake.notify_all();
        for (std::thread& t : m_threads) t.join();
    }

    int size() const { return static_cast<int>(m_threads.size()) + 1; }

    void Run(int count, const std::function<void(int)>& job) {
        {
            std::lock_guard lock(m_mutex);
            m_job = &job;
            m_count = count;
            m_next = 0;
            ++m_generation;
        }
        m_wake.notify_all();
        Drain(job, count);
        std::unique_lock lock(m_mutex);
        // All indexes are handed out by now, but a worker may still be running its last one, and
        // the job reference must outlive that.
        m_done.wait(lock, [this] { return m_active == 0; });
        // From here no worker can pick this job up any more.
        m_job = nullptr;
    }

private:
    void Drain(const std::function<void(int)>& job, int count) {
        // Each fetch_add hands out a different index, so none runs twice. Every thread stops on
        // its first index past the end.
        for (int i = m_next.fetch_add(1); i < count; i = m_next.fetch_add(1)) job(i);
    }

    void Work() {
        long seen = 0;
        std::unique_lock lock(m_mutex);
        for (;;) {
            // Comparing generations keeps a spurious wake from rerunning a job. A worker that
            // missed several jobs sees only the latest.
            m_wake.wait(lock, [&] { return m_stop || m_generation != seen; });
            if (m_stop) return;
            seen = m_generation;
            if (!m_job) continue; // woke after that job was over
            const std::function<void(int)>* job = m_job;
            const int count = m_count;
            // Counted under the same lock that read the job, so Run cannot see zero in between.
            ++m_active;
            lock.unlock();
            Drain(*job, count);
            lock.lock();
            if (--m_active == 0) m_done.notify_all();
        }
    }

    std::vector<std::thread> m_threads;
    std::mutex m_mutex;
    std::condition_variable m_wake, m_done;
    const std::function<void(int)>* m_job = nullptr;
    int m_count = 0;
    std::atomic<int> m_next{0};
    int m_active = 0;
    long m_generation = 0;
    bool m_stop = false;
};

Pool& ThePool() {
    static Pool pool;
    return pool;
}

} // namespace

void ParallelFor(int count, const std::function<void(int)>& job) {
    if (count <= 0) return;
    if (count == 1) return job(0);
    ThePool().Run(count, job);
}

int ParallelWorkers() { return ThePool().size(); }

} // namespace engine
