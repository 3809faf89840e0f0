// A building plot: while the giant stands in its zone, its score flows in one point per frame (the giant
// shrinking a little with each) until the plot has its price; then the building rises and the plot goes.
// What a plot has received is stored under the name of the plot's parent object and flushed with every
// point, so a plot fills over several games and a finished building stays finished.
//
// The component sits on the zone's trigger, a child of the plot's parent; hiding the parent hides the
// zone, the labels and the progress image. The giant keeps at least 1 point; when a pay-in leaves it at
// 1 (and the plot is not complete) it turns into its cell.
#pragma once

#include <string>

#include "engine/physics/collider.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "game/services/sound_manager.hpp"

namespace game {

class CharacterControl;

class BuildingControl : public eng::Component {
public:
    /// The wait before paying starts, the wait between points (shorter than a frame: one point per frame)
    /// and the building's growth.
    static constexpr float kStartDelay = 0.7f, kPointWait = 0.006f, kBuildTime = 0.3f;
    /// The burst and the haptic pulse come with the first point of an entry and then every so many.
    static constexpr int kParticleEvery = 30, kPulseEvery = 15;
    /// Telemetry events.
    static constexpr const char* kPaidEvent = "plot_paid";
    static constexpr const char* kBuiltEvent = "building_raised";

    void OnEnable() override;
    void OnTriggerEnter(eng::Collider* other) override;
    void OnTriggerExit(eng::Collider* other) override;

    /// Progress in percent: (curr * 100) / max truncated, as a float; 0 when max is 0.
    static float GetProcent(int curr, int max);
    /// Raises the building (once); with its sound only for plots completed during play.
    void Build();

    // ---- state, read-only (tests, the headless bot) ----
    int currentMoney() const { return _currentMoney; }
    bool isSpending() const { return _isSpending; }
    /// A pay-in sequence is running (waiting or paying).
    bool payInRunning() const { return _payInRunning; }
    /// The key the plot's progress is stored under: the name of the plot's parent object.
    std::string PlotKey() const;
    bool complete() const { return _building && _building->activeSelf(); }

    // ---- authored ----
    /// The price in score points; 0 completes the plot at once.
    int _buildingCost = 100;
    /// Inactive until the plot is complete; placed outside the plot's parent.
    eng::Ref<eng::GameObject> _building;
    /// "received/price".
    eng::Ref<eng::Text> _buyPlaceText;
    /// "N%".
    eng::Ref<eng::Text> _buildinProcentText;
    /// Filled to N / 100.
    eng::Ref<eng::Image> _buildinProgressImage;

    /// Set at the end of the first enabling: only plots completed during play make the building sound.
    bool sound = false;

    THRONG_FIELDS(_buildingCost, _building, _buyPlaceText, _buildinProcentText, _buildinProgressImage)

private:
    eng::Task SpendMoney(eng::Ref<CharacterControl> giant);
    void ShowProgress(float n);
    void Store();
    void ClosePlot();
    void StopPayIn();
    /// Reports the points this entry paid, once, when the pay-in stops.
    void ReportPaid();

    int _currentMoney = 0;
    eng::CoroutineId _spendMoneyCor = 0;
    bool _isSpending = false;
    eng::Ref<SoundManager> _soundManager;
    bool _payInRunning = false;
    int _paidThisEntry = 0;
    bool _wasEnabled = false;
};

}  // namespace game
