#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

// Runs an action on a thread of its own if this still exists after a delay; destroyed
// sooner, it drops the action. What keeps a test that would wait for ever from hanging
// the run: the action unblocks the wait, or ends the program with a failure.
class Garde
{
public:
    Garde(std::chrono::seconds delai, std::function<void()> action);
    ~Garde();
    Garde(const Garde&) = delete;
    Garde& operator=(const Garde&) = delete;

private:
    void Veille(std::chrono::seconds delai);

    std::function<void()> action;
    std::mutex mutex;
    std::condition_variable fin;
    bool bFini = false;
    std::thread fil;
};
