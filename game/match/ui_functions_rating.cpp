// The live rating board and the end of the arena phase.
//
// After every physics step the crowds are ranked by size with a selection sort that runs over the
// three parallel lists (crowds, names, colours). A crowd that is gone leaves the crowd list only; its
// name and colour move to the head of the tail of the other two lists: from the live count on they
// are the eliminated crowds, latest first. Rows find their crowd by name (a row label "Bob 12" belongs to
// "Bob"), glide to their rank's slot and width, and the rows of eliminated crowds leave the board.
//
// The end: the player's crowd gone is a loss, the player's crowd alone in the list a win. Either
// starts the finish sequence once, which lists the names in board order with the coins each place
// pays and pays the player's place.
#include <algorithm>
#include <climits>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/telemetry.hpp"
#include "engine/io/haptics.hpp"
#include "engine/scene/scene.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/ui_tweens.hpp"
#include "game/feel/feel_events.hpp"
#include "game/match/ui_functions.hpp"
#include "game/publisher/qv_manager.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

namespace {

constexpr float kRowMoveTime = 0.15f;
constexpr float kRowSizeTime = 0.35f;
constexpr float kFinishDelay = 1.0f;
constexpr float kBannerGrowTime = 0.1f, kBannerSettleTime = 0.03f, kBannerOvershoot = 1.2f;
constexpr float kRowRevealTime = 0.13f, kRowSettleTime = 0.07f, kRowSettledScale = 0.7841749f;
constexpr float kContinueDelay = 1.6f, kContinueGrowTime = 0.1f;

// A crowd on its way out (destroyed at the end of this frame) counts as empty, whatever its list
// still holds, so its last refresh ranks it behind every live crowd.
int SizeOf(const eng::Ref<CrowdControl>& crowd) {
    CrowdControl* c = crowd.get();
    return c && !c->gameObject()->isDestroyed() ? c->UnitCount() : 0;
}

// A board row's label: the text of its first child.
eng::Text* RowLabelOf(eng::GameObject* row) {
    eng::Transform* t = row->transform();
    return t->childCount() > 0 ? t->GetChild(0)->gameObject()->GetComponent<eng::Text>() : nullptr;
}

// A finish-table row: the parent of its name or coin cell.
eng::GameObject* TableRowOf(const eng::Ref<eng::Text>& cell) {
    eng::Text* text = cell.get();
    eng::Transform* parent = text ? text->transform()->parent() : nullptr;
    return parent ? parent->gameObject() : nullptr;
}

template <class T>
T* At(const std::vector<eng::Ref<T>>& list, size_t i) {
    return i < list.size() ? list[i].get() : nullptr;
}

void SetCell(const std::vector<eng::Ref<eng::Text>>& cells, size_t k, const std::string& text,
             eng::Color color) {
    if (eng::Text* cell = At(cells, k)) {
        cell->text = text;
        cell->color = color;
    }
}

}  // namespace

std::string UIFunctions::RowLabel(std::string_view name, int count) {
    return std::string(name) + " " + std::to_string(count);
}

bool UIFunctions::LabelBelongsTo(std::string_view label, std::string_view name) {
    return label.find(name) != std::string_view::npos && label.rfind(' ') == name.size();
}

// ---- the board ------------------------------------------------------------------------------------

void UIFunctions::PrepareRatingBoard() {
    for (size_t r = 0; r < _ratingBars.size(); ++r) {
        eng::GameObject* row = _ratingBars[r].get();
        _ratingBarStartPoses.push_back(row ? row->transform()->localPosition() : eng::Vec3{});
        if (!row || r >= _allCrowds.size() || !_allCrowds[r]) continue;
        if (eng::Text* label = RowLabelOf(row)) {
            CrowdControl* crowd = _allCrowds[r].get();
            label->text = RowLabel(crowd->gameObject()->name, crowd->unitCountMax);
            label->color = crowd->GetUnitColor();
        }
    }
}

void UIFunctions::UpdateRating() {
    // Rosters going down with the controller (the scene is being torn down) end no match.
    if (gameObject()->isDestroyed()) return;
    if (!_mainCrowd) {
        // Taken off at once, so that crowds going out after the player rank above it.
        if (!_finishGame) {
            DropEliminated();
            EndArena(false);
        }
        return;
    }
    if (_allCrowds.size() == 1) {
        if (!_finishGame) EndArena(true);
        return;
    }
    RefreshBoard();
}

void UIFunctions::SwapEntries(size_t a, size_t b) {
    std::swap(_allCrowds[a], _allCrowds[b]);
    if (a < _allCrowdNames.size() && b < _allCrowdNames.size())
        std::swap(_allCrowdNames[a], _allCrowdNames[b]);
    if (a < _allCrowdColors.size() && b < _allCrowdColors.size())
        std::swap(_allCrowdColors[a], _allCrowdColors[b]);
}

void UIFunctions::DropEliminated() {
    for (size_t i = 0; i < _allCrowds.size();) {
        if (_allCrowds[i]) {
            ++i;
            continue;
        }
        _allCrowds.erase(_allCrowds.begin() + static_cast<std::ptrdiff_t>(i));
        // The gone crowd need not be the last live entry (the player's row may have been moved up to
        // stay on the board), so its name moves to where the live entries now end.
        const size_t live = _allCrowds.size();
        auto moveToTail = [i, live](auto& list) {
            if (live < list.size())
                std::rotate(list.begin() + static_cast<std::ptrdiff_t>(i),
                            list.begin() + static_cast<std::ptrdiff_t>(i) + 1,
                            list.begin() + static_cast<std::ptrdiff_t>(live) + 1);
        };
        moveToTail(_allCrowdNames);
        moveToTail(_allCrowdColors);
    }
}

int UIFunctions::SortCrowds() {
    DropEliminated();
    int result = -1;
    for (size_t i = 0; i < _allCrowds.size(); ++i) {
        if (_allCrowds[i] == _mainCrowd) result = static_cast<int>(i);
        size_t best = i;
        for (size_t j = i + 1; j < _allCrowds.size(); ++j)
            if (SizeOf(_allCrowds[best]) < SizeOf(_allCrowds[j])) best = j;
        if (best != i) SwapEntries(i, best);
    }
    return result;
}

float UIFunctions::RowWidth(size_t rank) const {
    const int leader = _allCrowds.empty() ? 0 : SizeOf(_allCrowds[0]);
    // A leader of no units would divide by zero; every row is then as small as rows get.
    if (leader <= 0 || rank >= _allCrowds.size()) return _minRatingWidth;
    const float width =
        _maxRatingWidth * static_cast<float>(SizeOf(_allCrowds[rank])) / static_cast<float>(leader);
    return std::max(width, _minRatingWidth);
}

void UIFunctions::PlaceRow(eng::GameObject* row, eng::Text* label, size_t rank) {
    CrowdControl* crowd = _allCrowds[rank].get();
    eng::Tweens& tweens = scene().tweens();
    eng::Transform* t = row->transform();
    eng::RectTransform* rect = row->GetComponent<eng::RectTransform>();
    tweens.Kill(t);
    if (rect) tweens.Kill(rect);
    if (rank < _ratingBarStartPoses.size()) tweens.LocalMove(t, _ratingBarStartPoses[rank], kRowMoveTime);
    if (rect) eng::TweenSize(tweens, rect, {RowWidth(rank), rect->sizeDelta().y}, kRowSizeTime);
    label->text = RowLabel(crowd->gameObject()->name, crowd->unitCountMax);
    label->color = crowd->GetUnitColor();
}

void UIFunctions::RefreshBoard() {
    const int m = SortCrowds();
    const size_t rows = _ratingBars.size();
    // Runs after every physics step: the scratch list is kept so a refresh allocates nothing.
    std::vector<bool>& filled = _filledRows;
    filled.assign(rows, false);

    // Keep the player on the board: a player ranked at or below the last row takes the last row.
    if (m >= 0 && rows >= 1 && static_cast<size_t>(m) >= rows - 1)
        SwapEntries(static_cast<size_t>(m), rows - 1);

    const size_t ranks = std::min(rows, _allCrowds.size());
    // Rows that still show a ranked crowd follow it to its slot.
    for (size_t b = 0; b < rows; ++b) {
        eng::GameObject* row = _ratingBars[b].get();
        eng::Text* label = row ? RowLabelOf(row) : nullptr;
        if (!label) continue;
        for (size_t r = 0; r < ranks; ++r) {
            CrowdControl* crowd = _allCrowds[r].get();
            if (!crowd || !LabelBelongsTo(label->text, crowd->gameObject()->name)) continue;
            PlaceRow(row, label, r);
            filled[r] = true;
        }
    }
    // Slots no row claimed take the row of their own index.
    for (size_t r = 0; r < ranks; ++r) {
        eng::GameObject* row = _ratingBars[r].get();
        eng::Text* label = row ? RowLabelOf(row) : nullptr;
        if (!label || filled[r] || !_allCrowds[r]) continue;
        PlaceRow(row, label, r);
    }
    // Rows that still show an eliminated crowd leave the board.
    const size_t live = _allCrowds.size();
    for (size_t b = 0; b < _ratingBars.size(); ++b) {
        eng::GameObject* row = _ratingBars[b].get();
        eng::Text* label = row ? RowLabelOf(row) : nullptr;
        if (!label) continue;
        const std::string& text = label->text;  // read only until the row is taken off below
        for (size_t n = live; n < _allCrowdNames.size(); ++n) {
            if (!LabelBelongsTo(text, _allCrowdNames[n])) continue;
            row->SetActive(false);
            _ratingBars.erase(_ratingBars.begin() + static_cast<std::ptrdiff_t>(b));
            label->text = " ";
            eng::Log::Info("REMOVED " + _allCrowdNames[n]);
            break;  // the row that moved into b is looked at in the next refresh
        }
    }
}

// ---- the end --------------------------------------------------------------------------------------

void UIFunctions::EndArena(bool win) {
    eng::Haptics::Current().MediumImpact();
    if (win) _winGame = true;
    _finishGame = true;
    StartCoroutine(FinishScene(win ? _winGameImage : _loseGameImage));
    PlaySound(win ? SoundTypes::LevelComplete : SoundTypes::LevelFail);
    FeelEvents::Post({.kind = FeelKind::Finish, .amount = win ? 1 : 0, .player = true});
    const int level = ReadLevel();
    // "level" becomes durable with the payout's save, a second later.
    WriteInt(keys::kLevel, win && level < INT_MAX ? level + 1 : level, false);
    QVManager::OnGameFinished(win, 0);
}

eng::Task UIFunctions::FinishScene(std::string picture) {
    if (eng::GameObject* scores = _allAIScores.get()) scores->SetActive(false);
    co_await eng::Seconds(kFinishDelay);

    ShowFinishPanel();
    if (eng::Image* banner = _timeOutImage.get()) {
        if (!picture.empty()) banner->sprite = picture;
        if (eng::RectTransform* rect = banner->rectTransform()) {
            const eng::Vec2 size = rect->sizeDelta();
            rect->SetSizeDelta({0, 0});
            eng::Tweens* tweens = &scene().tweens();
            eng::Ref<eng::RectTransform> bannerRef(rect);
            eng::TweenSize(*tweens, rect, size * kBannerOvershoot, kBannerGrowTime)
                .OnComplete([tweens, bannerRef, size] {
                    if (eng::RectTransform* r = bannerRef.get())
                        eng::TweenSize(*tweens, r, size, kBannerSettleTime);
                });
        }
    }
    if (eng::GameObject* bar = _ratingBar.get()) bar->SetActive(true);
    SortCrowds();
    FillFinishTable();

    eng::Tweens& tweens = scene().tweens();
    for (size_t k = 0; k < _allCrowdNames.size(); ++k) {
        if (k >= _timeOutRatings.size()) continue;
        ScaleTableRows(k, 1.0f, kRowRevealTime);
        co_await eng::Seconds(kRowRevealTime);
        ScaleTableRows(k, kRowSettledScale, kRowSettleTime);
        co_await eng::Seconds(kRowSettleTime);
    }

    co_await eng::Seconds(kContinueDelay);
    if (eng::GameObject* button = _continueButton.get()) {
        button->SetActive(true);
        button->transform()->SetLocalScale({0, 0, 0});
        tweens.Scale(button->transform(), 1.0f, kContinueGrowTime);
    }
}

void UIFunctions::ScaleTableRows(size_t k, float scale, float duration) {
    for (const auto* cells : {&_timeOutRatings, &_timeOutRatings2})
        if (k < cells->size())
            if (eng::GameObject* row = TableRowOf((*cells)[k]))
                scene().tweens().Scale(row->transform(), scale, duration);
}

void UIFunctions::FillFinishTable() {
    // More coin cells than places that pay means a table this game does not know how to pay.
    const bool paysCoins = _timeOutCoins.size() <= _coinCounts.size();
    int place = 0, paid = 0;
    for (size_t k = 0; k < _timeOutRatings.size(); ++k) {
        eng::GameObject* rows[2] = {TableRowOf(_timeOutRatings[k]),
                                    k < _timeOutRatings2.size() ? TableRowOf(_timeOutRatings2[k]) : nullptr};
        if (k >= _allCrowdNames.size()) {
            for (eng::GameObject* row : rows)
                if (row) row->SetActive(false);
            continue;
        }
        const std::string& name = _allCrowdNames[k];
        const eng::Color color = k < _allCrowdColors.size() ? _allCrowdColors[k] : eng::Color::white();
        const bool mine = name == _mainName;
        SetCell(_timeOutRatings, k, name, color);
        SetCell(_timeOutRatings2, k, name, color);
        if (paysCoins && k < _coinCounts.size()) {
            const int coins = _coinCounts[k];
            if (mine) {
                if (CoinManager* balance = Balance()) balance->UpdateCoin(coins);
                paid = coins;
            }
            for (const auto* cells : {&_timeOutCoins, &_timeOutCoins2})
                if (eng::Text* cell = At(*cells, k)) cell->text = std::to_string(coins);
        }
        for (eng::GameObject* row : rows) {
            if (!row) continue;
            row->transform()->SetLocalScale({0, 0, 0});
            if (mine)
                if (eng::Image* background = row->GetComponent<eng::Image>())
                    background->color = _mainCrowdSpriteColor;
        }
        if (mine) place = static_cast<int>(k) + 1;
    }
    if (place == 0) {
        auto it = std::find(_allCrowdNames.begin(), _allCrowdNames.end(), _mainName);
        if (it != _allCrowdNames.end()) place = static_cast<int>(it - _allCrowdNames.begin()) + 1;
    }
    eng::Telemetry::Emit(kMatchEndEvent,
                         {{"win", _winGame}, {"place", place}, {"coins", paid}, {"level", ReadLevel()}});
}

}  // namespace game
