#pragma once
#include "SharedState.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class CResource;

// What the resources of one loaded demo reach besides the renderer: one another by id
// (a scene plays the resource it names) and the state shared per type. The demo owns it
// and empties it when it unloads.
class DemoContext {
public:
    // The resources a lookup walks, in creation order; owned by the demo.
    void setResources(const std::vector<std::unique_ptr<CResource>>* list) { resources = list; }

    // The first resource whose id equals `id` byte for byte (ids are stored in lower
    // case), or null.
    CResource* getResourceById(const std::string& id) const;

    template <typename State>
    State& shared() {
        return sharedState.get<State>();
    }

    // Where a resource's own printed output goes (the dot matrix's bytes): a driver that
    // owns the terminal (capture, the development mode) keeps it in its log.
    using Printer = std::function<void(const std::string& resourceId, const std::string& text)>;
    void setPrinter(Printer value) { printer = std::move(value); }
    // The text through the context's printer; standard output, as written, without a
    // context or printer.
    static void print(const DemoContext* context, const std::string& resourceId, const std::string& text);

    // Back to a fresh load: shared state dropped, and the random sequence restarted as a
    // new process starts it, so a reloaded demo draws what a new run draws.
    void reset();

private:
    const std::vector<std::unique_ptr<CResource>>* resources = nullptr;
    SharedState sharedState;
    Printer printer;
};
