#pragma once
#include <string>

class CRender;
class DemoContext;
class ParamTable;
struct ResourceNeeds;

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
    virtual void init() {}
    // When an effect first plays the resource, after its parameters and times.
    virtual void start() {}
    // Once at shutdown, after the OpenGL context is gone.
    virtual void deInit() {}
    // Concrete types return their class name.
    virtual std::string getType();
    // Stores the value through the type's table; unknown names are ignored; names match
    // exactly, case included.
    virtual void setParam(std::string name, std::string value);
    // The parameters the type declares: keyword, kind, default, range, timing. The base
    // declares none.
    virtual const ParamTable& params() const;
    // The files init will read and the resources start will look up, as the parameters
    // received so far name them. The base needs nothing.
    virtual ResourceNeeds needs() const;

    void setId(std::string value);
    std::string getId();
    void setRenderer(CRender* value);
    void setDemo(DemoContext* value);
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
    DemoContext* demo;
    float alpha;
    // Window of the effect that started this resource last.
    float startTime;
    float endTime;
    bool customBlending;
    unsigned customBlendingIndex;
};
