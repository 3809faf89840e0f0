/*
 * Lets the giant pay for a building point by point and puts the building up once the price is met.
 * OnEnable restores the saved amount and builds at once if it covers the cost. Entering the zone
 * starts SpendMoney, which moves one point per step from the giant to the plot and saves it;
 * leaving the zone stops it. Both the restore and the payment finish through Build and then
 * ClosePlot. StopPayIn keeps a single sequence running, and ReportPaid sends one event per entry
 * that paid something.
 */
#include "game/city/building_control.hpp"

#include <cstdint>

#include "engine/core/log.hpp"
#include "engine/core/telemetry.hpp"
#include "engine/io/haptics.hpp"
#include "engine/scene/scene.hpp"
#include "game/city/character_control.hpp"
#include "game/feel/feel_events.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

namespace {
// Each point paid shrinks the giant by this (its label backing grows a little).
constexpr float kShrinkPerPoint = -0.01f;
}  // namespace

// Rounds down, so for a positive max 100 is reached only when curr covers it: 199 of 200 gives 99.
// The product is taken in 64 bits because curr * 100 leaves the int range above about 21 million.
float BuildingControl::GetProcent(int curr, int max) {
    if (max == 0) return 0;
    return static_cast<float>(static_cast<int64_t>(curr) * 100 / max);
}

// The saved amount hangs on the parent's name, or the object's own without a parent. Renaming it
// loses the progress, and two plots of the same name would share it.
std::string BuildingControl::PlotKey() const {
    const eng::Transform* parent = transform()->parent();
    return keys::PlotKey(parent ? parent->gameObject()->name : gameObject()->name);
}

void BuildingControl::OnEnable() {
    if (_wasEnabled) return;
    _wasEnabled = true;
    _soundManager = SoundManager::Instance;
    eng::Log::Info(std::to_string(ReadInt(PlotKey())));
    // A negative amount is logged with its key and becomes 0.
    _currentMoney = ReadNonNegative(PlotKey());
    if (_currentMoney >= _buildingCost) {
        Build();
        ClosePlot();
    }
    ShowProgress(GetProcent(_currentMoney, _buildingCost));
    // Set after the restore, so that a Build from here on plays its sound and is reported as
    // during play.
    sound = true;
}

void BuildingControl::OnTriggerEnter(eng::Collider* other) {
    if (!other || _isSpending || !other->gameObject()->CompareTag(CharacterControl::kTag)) return;
    CharacterControl* giant = other->GetComponent<CharacterControl>();
    if (!giant) return;
    // A giant whose controller left play and came back inside the zone gets a fresh entry without an
    // exit; two sequences must never pay side by side.
    StopPayIn();
    _spendMoneyCor = StartCoroutine(SpendMoney(giant));
}

void BuildingControl::OnTriggerExit(eng::Collider* other) {
    if (!other || !other->gameObject()->CompareTag(CharacterControl::kTag)) return;
    // Clearing the flag also matters for the next entry, which OnTriggerEnter turns away while it
    // is set.
    _isSpending = false;
    StopPayIn();
    Store();
}

void BuildingControl::StopPayIn() {
    // Reports first, since a stopped sequence never gets to its own report at the end.
    ReportPaid();
    if (_spendMoneyCor != 0) StopCoroutine(_spendMoneyCor);
    _spendMoneyCor = 0;
    _payInRunning = false;
}

eng::Task BuildingControl::SpendMoney(eng::Ref<CharacterControl> giant) {
    _payInRunning = true;
    _paidThisEntry = 0;
    // The giant needs more than one point, as it never pays its last. Nothing is taken during the
    // start delay, so crossing the zone quickly costs nothing.
    if (_currentMoney < _buildingCost && giant && giant->GetScore() > 1) {
        co_await eng::Seconds(kStartDelay);
        _isSpending = true;
        float n = GetProcent(_currentMoney, _buildingCost);
        int c = 0;
        ShowProgress(n);
        while (true) {
            CharacterControl* g = giant.get();
            // Checked before each point, so nothing is taken once the plot is full, spending has
            // ended or the giant is gone.
            if (!_isSpending || n >= 100 || !g) {
                _isSpending = false;
                break;
            }
            _currentMoney += 1;
            ++_paidThisEntry;
            g->AddScore(-1);
            g->UpdateScale(kShrinkPerPoint);
            // c is 0 at the first point, so the particles and the pulse start with it and then
            // repeat at their own intervals.
            if (c % kParticleEvery == 0) g->PlayParticle();
            if (c % kPulseEvery == 0) eng::Haptics::Current().LightImpact();
            // Saved with every point, so that progress is not lost if play ends before the giant
            // leaves.
            Store();
            ++c;
            n = GetProcent(_currentMoney, _buildingCost);
            ShowProgress(n);
            FeelEvents::Post({.kind = FeelKind::PlotFill,
                              .at = transform()->position(),
                              .amount = static_cast<int>(n),
                              .player = true});
            co_await eng::Seconds(kPointWait);

            // The giant may have gone during the wait, so the pointer from before it must not be
            // used.
            g = giant.get();
            // Completion comes first: the point that completes a plot never makes a cell.
            if (n >= 100) {
                Store();
                // Reported before Build so that the payment event precedes the built event. The
                // count is then zero, and the report inside ClosePlot sends nothing.
                ReportPaid();
                Build();
                ClosePlot();
                _isSpending = false;
                break;
            }
            // With a price of 10, 7 paid and a score of 3, two points bring the plot to 9 and the
            // giant to 1, and it becomes a cell. With 8 paid, the same two points complete the
            // plot instead.
            if (g && g->GetScore() > 1) continue;
            ReportPaid();
            if (g) g->CreateCell();
            _isSpending = false;
            break;
        }
    }
    eng::GameObject* building = _building.get();
    // Catches a plot that is paid in full while its building is still inactive, where the payment
    // above is skipped.
    if (_currentMoney >= _buildingCost && building && !building->activeSelf()) {
        _isSpending = false;
        Build();
        ClosePlot();
    }
    ReportPaid();
    _payInRunning = false;
}

void BuildingControl::Build() {
    eng::GameObject* building = _building.get();
    // An active building is left alone; a second run during the growth would take a half-grown
    // scale for the full one.
    if (!building || building->activeSelf()) return;
    if (sound) {
        if (!_soundManager) _soundManager = SoundManager::Instance;
        if (SoundManager* sounds = _soundManager.get())
            sounds->Play(SoundTypes::BuildHouse, VolumeLevels::Silent);
    }
    eng::Transform* t = building->transform();
    // Read before the scale is zeroed, as it is the size the building grows back to.
    const eng::Vec3 full = t->localScale();
    t->SetLocalScale(eng::Vec3{});
    building->SetActive(true);
    scene().tweens().Scale(t, full, kBuildTime);
    eng::Telemetry::Emit(kBuiltEvent,
                         {{"plot", PlotKey()}, {"price", _buildingCost}, {"during_play", sound}});
}

void BuildingControl::ClosePlot() {
    // The sequence ends and reports while the plot is still active; only then is the parent
    // switched off, with everything under it.
    StopPayIn();
    eng::Transform* parent = transform()->parent();
    (parent ? parent->gameObject() : gameObject())->SetActive(false);
}

void BuildingControl::ShowProgress(float n) {
    if (eng::Text* text = _buyPlaceText.get())
        text->text = std::to_string(_currentMoney) + "/" + std::to_string(_buildingCost);
    if (eng::Text* text = _buildinProcentText.get()) text->text = std::to_string(static_cast<int>(n)) + "%";
    // The fill is a fraction: 45 percent becomes 0.45.
    if (eng::Image* image = _buildinProgressImage.get()) image->SetFillAmount(n / 100);
}

void BuildingControl::Store() { WriteInt(PlotKey(), _currentMoney, true); }

void BuildingControl::ReportPaid() {
    if (_paidThisEntry == 0) return;
    // Zeroed before sending, so that the several callers on one path report an entry once. The
    // event carries the plot's total so far, not this entry's share.
    _paidThisEntry = 0;
    eng::Telemetry::Emit(kPaidEvent,
                         {{"plot", PlotKey()}, {"received", _currentMoney}, {"price", _buildingCost}});
}

}  // namespace game
