#pragma once
#include "FramePresenter.h"

#include <functional>
#include <string>
#include <vector>

// Reads frames back without waiting for them: each frame is copied into a pixel buffer
// object of a small ring as soon as it is drawn, and collected `depth - 1` frames later,
// by when the copy has long finished, so drawing the next frames overlaps it. Frames are
// handed on in the order they were drawn.
class AsyncReadback : public FramePresenter {
public:
    // A collected frame: width x height RGBA rows, bottom row first, valid during the call.
    using Consumer = std::function<void(const unsigned char* rgba)>;

    explicit AsyncReadback(Consumer consumer) : consumer(std::move(consumer)) {}
    ~AsyncReadback();
    AsyncReadback(const AsyncReadback&) = delete;
    AsyncReadback& operator=(const AsyncReadback&) = delete;

    // Makes the ring in the current context. False, with `failure` saying why, when the
    // driver has no pixel buffer objects.
    bool create(int width, int height, int depth, std::string& failure);
    // Starts reading the frame drawn now; when the ring is full, first hands the oldest
    // frame in it to the consumer.
    void present(CRender& render) override;
    // Hands every frame still in the ring to the consumer, oldest first.
    void drain();
    // True once a frame could not be mapped, and so was lost.
    bool failed() const { return lostFrame; }
    // Frees the ring; needs the context that made it.
    void release();

private:
    void collectOldest();

    Consumer consumer;
    int width = 0;
    int height = 0;
    std::vector<unsigned> buffers;
    // Ring positions: the next buffer to read into, and how many hold uncollected frames.
    size_t next = 0;
    size_t pending = 0;
    bool lostFrame = false;
};
