#pragma once
#include "CaptureOutput.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

// Writes frames to a CaptureOutput on a thread of its own, so converting and encoding
// one frame overlap drawing the next. It holds a few frames; when all of them wait to be
// written, the drawing side waits for one to come free.
class BackgroundWriter {
public:
    BackgroundWriter(CaptureOutput& output, size_t frameBytes, size_t frameSlots = 3);
    // Stops the thread; frames not yet written are dropped.
    ~BackgroundWriter();
    BackgroundWriter(const BackgroundWriter&) = delete;
    BackgroundWriter& operator=(const BackgroundWriter&) = delete;

    // Copies a frame and queues it. False once the output failed: the frame is dropped.
    bool push(const unsigned char* frame);
    // Waits until every queued frame is written and ends the thread. False when one
    // failed; the output's failure() says why.
    bool drain();

    // Seconds the thread spent writing, and the drawing side spent waiting for a slot.
    double writingSeconds() const { return writeTime; }
    double waitingSeconds() const { return waitTime; }

private:
    void run();

    CaptureOutput& output;
    size_t frameBytes;
    std::vector<std::vector<unsigned char>> slots;
    std::vector<size_t> freeSlots;
    std::deque<size_t> queued;
    bool closing = false;
    bool failed = false;
    double writeTime = 0;
    double waitTime = 0;
    std::mutex lock;
    std::condition_variable changed;
    std::thread worker;
};
