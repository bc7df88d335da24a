#pragma once
#include <memory>
#include <typeindex>
#include <unordered_map>

// State that every resource of one type shares: the flip-books' switch time, a filter
// type's read-back clock, the distortions' cell spacing, the patterns' phases. Each type
// names its own State struct; the first use makes it with its default values. The loaded
// demo owns the store, so a new load starts from those defaults again.
class SharedState {
public:
    template <typename State>
    State& get() {
        std::unique_ptr<Slot>& slot = slots[std::type_index(typeid(State))];
        if (!slot) slot = std::make_unique<Holder<State>>();
        return static_cast<Holder<State>&>(*slot).value;
    }

    void clear() { slots.clear(); }

private:
    struct Slot {
        virtual ~Slot() = default;
    };
    template <typename State>
    struct Holder : Slot {
        State value{};
    };
    std::unordered_map<std::type_index, std::unique_ptr<Slot>> slots;
};
