/*
 * Copies frames from the drawing thread into a fixed pool of slots and hands them to a worker
 * thread, which writes them to the output in the order they were queued. Slot numbers move from
 * freeSlots to queued and back under one lock, and push waits while none is free. A failed write
 * sets failed and empties the queue, so every later push returns false. drain writes everything
 * queued before joining the thread, while the destructor clears the queue first.
 */
#include "BackgroundWriter.h"

#include "SecondsSince.h"

#include <chrono>
#include <cstring>

BackgroundWriter::BackgroundWriter(CaptureOutput& output, size_t frameBytes, size_t frameSlots)
    : output(output), frameBytes(frameBytes), slots(frameSlots < 1 ? 1 : frameSlots) {
    for (size_t slot = 0; slot < slots.size(); ++slot) {
        slots[slot].resize(frameBytes);
        freeSlots.push_back(slot);
    }
    // The thread starts last, so the slots are ready before run reads them.
    worker = std::thread(&BackgroundWriter::run, this);
}

BackgroundWriter::~BackgroundWriter() {
    {
        std::lock_guard<std::mutex> guard(lock);
        closing = true;
        queued.clear();
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
}

bool BackgroundWriter::push(const unsigned char* frame) {
    std::unique_lock<std::mutex> guard(lock);
    const auto waiting = std::chrono::steady_clock::now();
    changed.wait(guard, [&] { return failed || !freeSlots.empty(); });
    waitTime += secondsSince(waiting);
    if (failed) return false;
    const size_t slot = freeSlots.back();
    freeSlots.pop_back();
    // The copy is made outside the lock: the slot belongs to this side until queued.
    guard.unlock();
    std::memcpy(slots[slot].data(), frame, frameBytes);
    guard.lock();
    queued.push_back(slot);
    guard.unlock();
    changed.notify_all();
    return true;
}

bool BackgroundWriter::drain() {
    {
        std::lock_guard<std::mutex> guard(lock);
        closing = true;
    }
    changed.notify_all();
    if (worker.joinable()) worker.join();
    return !failed;
}

void BackgroundWriter::run() {
    std::unique_lock<std::mutex> guard(lock);
    while (true) {
        changed.wait(guard, [&] { return closing || !queued.empty(); });
        // The loop ends only when closing is set and nothing is left to write.
        if (queued.empty()) return;
        const size_t slot = queued.front();
        queued.pop_front();
        guard.unlock();
        const auto writing = std::chrono::steady_clock::now();
        const bool written = output.writeFrame(slots[slot].data());
        const double spent = secondsSince(writing);
        guard.lock();
        writeTime += spent;
        freeSlots.push_back(slot);
        if (!written) {
            failed = true;
            // After a failure, nothing else is written and waiting pushes wake up to return false.
            queued.clear();
        }
        changed.notify_all();
    }
}
