#include "Workers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace Mellop::Render {

namespace {

// Runs job(thread, index) for every index on up to `threads` threads.
void RunThreads(std::size_t jobs, int threads, const std::function<void(std::size_t, std::size_t)>& job) {
    std::atomic<std::size_t> next{0};
    std::mutex errorMutex;
    std::exception_ptr error;
    auto work = [&](std::size_t thread) {
        while (true) {
            const std::size_t index = next++;
            if (index >= jobs) {
                return;
            }
            try {
                job(thread, index);
            } catch (...) {
                const std::lock_guard lock(errorMutex);
                if (!error) {
                    error = std::current_exception();
                }
                // Moves the counter to the end so that other threads stop at their next fetch;
                // jobs already running still finish.
                next = jobs;
            }
        }
    };
    // Zero or negative `threads` counts as one, and 8 threads for 3 jobs start only 3.
    const std::size_t count = std::min(static_cast<std::size_t>(std::max(1, threads)), jobs);
    std::vector<std::thread> pool;
    for (std::size_t i = 0; i < count; ++i) {
        pool.emplace_back(work, i);
    }
    for (std::thread& thread : pool) {
        thread.join();
    }
    // The joins above make this read safe without the mutex.
    if (error) {
        std::rethrow_exception(error);
    }
}

}  // namespace

void Workers::Run(std::size_t jobs, int threads, const std::string& soundFont, const Job& job) {
    // Made before any thread starts, and kept until they have all stopped. FluidSynth fills its
    // shared tables (conversions, default modulators) when the first synth of the process is made,
    // with no lock: a synth made on another thread meanwhile would play with tables half made (a
    // clip a few decibels louder than it should be). And while it lives, the soundfont's samples
    // stay in FluidSynth's cache, so the synth of each clip shares them instead of reading them again.
    const Synth first(soundFont);
    RunThreads(jobs, threads, [&](std::size_t, std::size_t index) {
        Synth synth(soundFont);
        job(synth, index);
    });
}

void Workers::ForEach(std::size_t jobs, int threads, const std::function<void(std::size_t index)>& job) {
    RunThreads(jobs, threads, [&](std::size_t, std::size_t index) { job(index); });
}

}  // namespace Mellop::Render
