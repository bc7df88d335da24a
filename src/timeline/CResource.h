#pragma once
#include <string>

class CRender;
class CDemo;

// Base of every resource type. Parameters arrive as (name, value) texts through
// setParam: at loading, when an effect first plays the resource, and every frame for
// modulated parameters.
class CResource {
public:
    CResource();
    // The demo deletes resources through base pointers.
    virtual ~CResource();

    // Draws for song time t, using alpha.
    virtual void play(float t) = 0;
    // Once, after the loading parameters; the OpenGL context exists.
    virtual void init() = 0;
    // When an effect first plays the resource, after its parameters and times.
    virtual void start() = 0;
    // Once at shutdown, after the OpenGL context is gone.
    virtual void deInit() = 0;
    // Concrete types return their class name.
    virtual std::string getType();
    // Unknown names are ignored; names match exactly, case included.
    virtual void setParam(std::string name, std::string value) = 0;

    void setId(std::string value);
    std::string getId();
    void setRenderer(CRender* value);
    void setDemo(CDemo* value);
    void setAlpha(float value);
    void setStartTime(float value);
    void setEndTime(float value);
    // Negative switches custom blending off; 0 or more only stores the table index.
    void setCustomBlending(int value);
    // Applies the custom blending mode when it is on; otherwise leaves OpenGL alone.
    void doCustomBlending();

    std::string id;
    std::string type;
    CRender* renderer;
    CDemo* demo;
    float alpha;
    // Window of the effect that started this resource last.
    float startTime;
    float endTime;
    bool customBlending;
    unsigned customBlendingIndex;
};
