/*
 * Runs house adverts from load to close. Calls made through Advert change state and queue events
 * but never run a handler; afterUpdate finishes loads, counts shown time and then delivers. The
 * game owns its adverts: the client keeps weak entries for them, raw pointers while they load, and
 * strong ones only for the advert on screen and for queued events. showing_, the held clock and
 * the open card go together, so any path that ends a showing must clear all three and queue
 * Closed.
 */
#include "platform/ads/AdvertClient.h"

#include <algorithm>

#include "platform/ads/AdvertCard.h"
#include "platform/core/ComponentRegistry.h"
#include "platform/core/Engine.h"
#include "platform/core/GameClock.h"
#include "platform/core/Log.h"

namespace hl {
namespace {

AdvertClient* gInstance = nullptr;

// Error codes as an ad network reports them.
constexpr int kNoFill = 3;
constexpr int kNotReady = 1;
constexpr int kAlreadyShowing = 2;
constexpr int kInternal = 0;


std::string enginePath(const Engine& engine, const char* file) {
    // An empty assets folder means the working directory: adverts.json is then read from
    // ./engine/adverts.json.
    return (engine.config().assetsDir.empty() ? std::string(".") : engine.config().assetsDir) + "/engine/" + file;
}

}  // namespace

AdvertClient::AdvertClient(Engine& engine)
    : AdvertClient(engine, AdvertSettings::load(enginePath(engine, "adverts.json"))) {}

AdvertClient::AdvertClient(Engine& engine, AdvertSettings settings)
    : AdvertClient(engine, std::move(settings), HouseAdvertLook::load(enginePath(engine, "house_adverts.json"))) {}

AdvertClient::AdvertClient(Engine& engine, AdvertSettings settings, HouseAdvertLook look)
    : engine_(engine), settings_(std::move(settings)), view_(std::move(look)), previousInstance_(gInstance) {
    // The other constructors delegate to this one, so the instance and the engine system are
    // registered once per client.
    gInstance = this;
    engine_.addSystem(this);
}

AdvertClient::~AdvertClient() {
    engine_.removeSystem(this);
    // The clock is released only if an advert of this client was holding it; otherwise the game
    // would stay frozen after the client is gone.
    if (showing_) engine_.clock().setHeld(false);
    view_.close();
    // Adverts the game still holds stop talking to a client that is gone.
    for (auto& weak : adverts_)
        if (auto a = weak.lock()) a->client_ = nullptr;
    // Comes after the loop above: dropping the last reference destroys the advert, and with
    // client_ already null its destructor does not call forget on a client being torn down.
    pending_.clear();
    showing_.reset();
    if (gInstance == this) gInstance = previousInstance_;
}

AdvertClient* AdvertClient::instance() { return gInstance; }

void AdvertClient::registerComponents(ComponentRegistry& registry) { registry.add<AdvertCard>("AdvertCard"); }

const std::string& AdvertClient::unitIdFor(AdvertFormat format) const {
    return settings_.units(format).pick(engine_.config().developmentBuild);
}

std::shared_ptr<InterstitialAdvert> AdvertClient::createInterstitial(std::string unitId) {
    auto a = std::make_shared<InterstitialAdvert>(*this, std::move(unitId));
    // Only a weak entry is kept, so the caller must hold the advert; letting go of it during a
    // load cancels that load.
    adverts_.push_back(a);
    ++created_;
    return a;
}

std::shared_ptr<RewardedAdvert> AdvertClient::createRewarded(std::string unitId) {
    auto a = std::make_shared<RewardedAdvert>(*this, std::move(unitId));
    adverts_.push_back(a);
    ++created_;
    return a;
}

std::shared_ptr<Advert> AdvertClient::shared(Advert& advert) const {
    // Finds the owning pointer for a plain reference, or null once the advert is being destroyed,
    // in which case queue drops the event.
    for (const auto& weak : adverts_)
        if (auto a = weak.lock(); a.get() == &advert) return a;
    return nullptr;
}

void AdvertClient::forget(Advert* advert) {
    // Called from the advert's destructor: its weak entry has already expired.
    loading_.erase(std::remove(loading_.begin(), loading_.end(), advert), loading_.end());
    adverts_.erase(std::remove_if(adverts_.begin(), adverts_.end(), [](const auto& w) { return w.expired(); }),
                   adverts_.end());
}

void AdvertClient::queue(Advert& advert, AdvertEvent event, AdError error) {
    // The queued event shares ownership, so an advert the game releases meanwhile still lives
    // until its handler has run.
    if (auto a = shared(advert)) pending_.push_back({std::move(a), event, std::move(error)});
}

void AdvertClient::startLoad(Advert& advert) {
    advert.state_ = AdvertState::Loading;
    // At least one step, so even a setting of 0 reports from afterUpdate and not from inside
    // load().
    advert.framesToLoad_ = std::max(1, settings_.loadFrames);
    // A raw pointer is enough because the advert's destructor calls forget, which removes it from
    // this list.
    loading_.push_back(&advert);
}

void AdvertClient::startShow(Advert& advert) {
    // The three refusals leave the state alone, so a loaded advert turned away because another is
    // on screen can be shown later.
    if (settings_.failShows) {
        queue(advert, AdvertEvent::FailedToShow, {kInternal, "showing adverts is switched off"});
        return;
    }
    if (advert.state_ != AdvertState::Loaded) {
        queue(advert, AdvertEvent::FailedToShow,
              {kNotReady, std::string("the advert is not loaded (") + advertStateName(advert.state_) + ")"});
        return;
    }
    if (showing_) {
        queue(advert, AdvertEvent::FailedToShow, {kAlreadyShowing, "another advert is on screen"});
        return;
    }
    showing_ = shared(advert);
    engine_.clock().setHeld(true);  // the game stops under the card until it closes
    advert.state_ = AdvertState::Showing;
    advert.secondsShown_ = 0.0f;
    view_.open(engine_, advert.format_, advert.unitId_, [this] { closeShowing(); });
    // Fills in the countdown and close button at once instead of leaving them until the next
    // count.
    view_.update(secondsLeft(), closable(), false);
    queue(advert, AdvertEvent::ImpressionRecorded);
}

bool AdvertClient::closable() const {
    if (!showing_) return false;
    if (showing_->format_ == AdvertFormat::Rewarded) return true;  // early, for nothing
    return showing_->secondsShown_ >= settings_.interstitialCloseSeconds;
}

float AdvertClient::secondsLeft() const {
    if (!showing_) return 0.0f;
    const float total =
        showing_->format_ == AdvertFormat::Rewarded ? settings_.rewardSeconds : settings_.interstitialCloseSeconds;
    // For a rewarded advert this is the time to the reward, not to closing. With 5 seconds
    // required and 2 shown it gives 3, and it stays at 0 afterwards.
    return std::max(0.0f, total - showing_->secondsShown_);
}

bool AdvertClient::closeShowing() {
    if (!showing_ || !closable()) return false;
    // The local pointer keeps the advert alive while showing_ is emptied, and it then passes to
    // the Closed event.
    std::shared_ptr<Advert> advert = std::move(showing_);
    showing_.reset();
    engine_.clock().setHeld(false);
    view_.close();
    advert->state_ = AdvertState::Closed;
    pending_.push_back({advert, AdvertEvent::Closed, {}});
    return true;
}

void AdvertClient::finishLoads() {
    // Finished loads are gathered first because erasing from loading_ inside the loop over it
    // would invalidate the iteration.
    std::vector<Advert*> done;
    for (Advert* a : loading_)
        if (--a->framesToLoad_ <= 0) done.push_back(a);
    for (Advert* a : done) {
        loading_.erase(std::remove(loading_.begin(), loading_.end(), a), loading_.end());
        // The switch is read when a load ends, so turning it on also fails loads already under
        // way.
        if (settings_.failLoads) {
            a->state_ = AdvertState::FailedToLoad;
            queue(*a, AdvertEvent::FailedToLoad, {kNoFill, "no advert to show (loads are switched off)"});
        } else {
            a->state_ = AdvertState::Loaded;
            queue(*a, AdvertEvent::Loaded);
        }
    }
}

void AdvertClient::countShown(float seconds) {
    if (!showing_) return;
    showing_->secondsShown_ += seconds;
    if (showing_->format_ == AdvertFormat::Rewarded) {
        auto* rewarded = static_cast<RewardedAdvert*>(showing_.get());
        // rewardEarned_ makes the reward a single event. It is queued before the removed-card
        // check below, so if both happen in one step the reward still arrives ahead of Closed.
        if (!rewarded->rewardEarned_ && showing_->secondsShown_ >= settings_.rewardSeconds) {
            rewarded->rewardEarned_ = true;
            pending_.push_back({showing_, AdvertEvent::EarnedReward, {}});
        }
    }
    const bool earned = showing_->format_ == AdvertFormat::Rewarded &&
                        static_cast<const RewardedAdvert*>(showing_.get())->rewardEarned_;
    // The card went with a scene it was not carried out of: the advert is gone too.
    if (!view_.isOpen()) {
        Log::warning("{} advert '{}': its card was removed; closed", advertFormatName(showing_->format_),
                     showing_->unitId_);
        std::shared_ptr<Advert> advert = std::move(showing_);
        showing_.reset();
        engine_.clock().setHeld(false);
        advert->state_ = AdvertState::Closed;
        pending_.push_back({advert, AdvertEvent::Closed, {}});
        return;
    }
    view_.update(secondsLeft(), closable(), earned);
}

void AdvertClient::afterUpdate(Engine& engine) {
    // The order lets a load that ends in this step be reported in the same step, and an advert
    // shown by a handler starts counting only in the next one.
    finishLoads();
    // Capped so that a long stall, such as a suspended window, cannot count as watching time; a
    // negative delta counts as zero.
    const double real = std::min(engine.clock().realDelta(), GameClock::kMaxFrameDelta);
    countShown(static_cast<float>(std::max(0.0, real)));
    // Handlers may load, show and close adverts: what they cause waits for the next step.
    std::vector<Pending> now;
    // Swapping leaves pending_ empty for what handlers queue; appending to the vector being looped
    // over could move its elements. It also keeps each advert alive through its own handler.
    now.swap(pending_);
    for (const Pending& p : now) p.advert->deliver(p.event, p.error);
}

nlohmann::json AdvertClient::describe() const {
    nlohmann::json j;
    j["created"] = created_;
    j["loading"] = loading_.size();
    j["failLoads"] = settings_.failLoads;
    j["failShows"] = settings_.failShows;
    if (showing_) {
        nlohmann::json s;
        s["format"] = advertFormatName(showing_->format_);
        s["unitId"] = showing_->unitId_;
        s["secondsShown"] = showing_->secondsShown_;
        s["secondsLeft"] = secondsLeft();
        s["closable"] = closable();
        j["showing"] = s;
    } else {
        // The key is present even with nothing on screen, so readers can test for null.
        j["showing"] = nullptr;
    }
    return j;
}

}  // namespace hl
