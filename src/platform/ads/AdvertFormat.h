#pragma once

namespace hl {

// Interstitial: a full-screen card between stages, closable after a short
// countdown. Rewarded: watched to its end it grants a reward; closable at
// any time, for nothing.
enum class AdvertFormat { Interstitial, Rewarded };

inline const char* advertFormatName(AdvertFormat f) {
    return f == AdvertFormat::Interstitial ? "interstitial" : "rewarded";
}

}  // namespace hl
