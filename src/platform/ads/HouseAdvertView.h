#pragma once
// The house advert's card: a full-screen canvas over everything with the
// pictures, the line and the countdown its look names (HouseAdvertLook, from
// assets/engine/house_adverts.json) and a close button (object "Advert Close").
// It blocks presses to the UI under it and lives across scene changes until
// the advert closes.
#include <functional>
#include <string>

#include "platform/ads/AdvertFormat.h"
#include "platform/ads/HouseAdvertLook.h"
#include "platform/core/Ref.h"

namespace hl {

class AdvertCard;
class Button;
class Engine;
class GameObject;
class UiText;

class HouseAdvertView {
public:
    static constexpr const char* kRootName = "House Advert";
    static constexpr const char* kCloseName = "Advert Close";
    static constexpr int kSortingOrder = 32000;

    explicit HouseAdvertView(HouseAdvertLook look = {}) : look_(std::move(look)) {}
    ~HouseAdvertView();
    HouseAdvertView(const HouseAdvertView&) = delete;
    HouseAdvertView& operator=(const HouseAdvertView&) = delete;

    void open(Engine& engine, AdvertFormat format, const std::string& unitId, std::function<void()> onClose);
    // Countdown text and whether the close button answers.
    void update(float secondsLeft, bool closable, bool rewardEarned);
    void close();
    bool isOpen() const { return static_cast<bool>(root_); }
    const HouseAdvertLook& look() const { return look_; }

private:
    HouseAdvertLook look_;
    Engine* engine_ = nullptr;
    AdvertFormat format_ = AdvertFormat::Interstitial;
    Ref<GameObject> root_;
    Ref<AdvertCard> card_;
    Ref<UiText> countdown_;
    Ref<Button> close_;
};

}  // namespace hl
