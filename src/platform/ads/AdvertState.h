#pragma once

namespace hl {

// An advert object is used once: created, loaded, shown, closed.
enum class AdvertState { Idle, Loading, Loaded, FailedToLoad, Showing, Closed };

inline const char* advertStateName(AdvertState s) {
    switch (s) {
        case AdvertState::Idle: return "idle";
        case AdvertState::Loading: return "loading";
        case AdvertState::Loaded: return "loaded";
        case AdvertState::FailedToLoad: return "failed to load";
        case AdvertState::Showing: return "showing";
        case AdvertState::Closed: return "closed";
    }
    return "?";
}

}  // namespace hl
