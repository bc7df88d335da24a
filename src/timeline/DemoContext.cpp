/*
 * Looks resources up by id, routes a resource's printed text, and resets the per-load state a
 * reload starts from.
 */
#include "DemoContext.h"

#include "CResource.h"

#include <cstdio>
#include <cstdlib>

// Without a list given there is nothing to search; otherwise a linear scan returns the earliest
// match in creation order.
CResource* DemoContext::getResourceById(const std::string& id) const {
    if (!resources) return nullptr;
    for (const std::unique_ptr<CResource>& resource : *resources) {
        if (resource->getId() == id) return resource.get();
    }
    return nullptr;
}

void DemoContext::print(const DemoContext* context, const std::string& resourceId, const std::string& text) {
    if (context && context->printer) {
        context->printer(resourceId, text);
    } else {
        // Writes exactly size() bytes, zero bytes included, and adds no newline.
        std::fwrite(text.data(), 1, text.size(), stdout);
    }
}

void DemoContext::reset() {
    sharedState.clear();
    tempo = ScriptTempo();
    song = SongSamples();
    loadProblems.clear();
    // rand() is never seeded by the player: a new process starts as after srand(1).
    std::srand(1);
}
