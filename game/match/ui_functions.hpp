// The match controller of the game scene: leads the arena phase from the start panel through play
// to the finish table, and on to the city (after a win) or a fresh load (after a loss).
//
// It owns the crowds' display names and colours (three lists kept parallel to _allCrowds), names
// the AI crowds from a pool, renames the player's crowd, stops and releases the AI crowds, shows one
// of three panel sets, fits the arena camera and the finish layout to the screen's orientation every
// frame, keeps the live rating board after every physics step, detects the end, pays coins by
// place, and sells the two upgrades. The work is split by job over ui_functions*.cpp.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/game_object.hpp"
#include "engine/ui/image.hpp"
#include "engine/ui/text.hpp"
#include "engine/view/virtual_camera.hpp"
#include "game/crowd/crowd_control.hpp"
#include "game/crowd/rating_board.hpp"
#include "game/match/ui_functions_links.hpp"
#include "game/services/coin_manager.hpp"
#include "game/services/sound_manager.hpp"

namespace game {

class UIFunctions : public RatingBoard {
public:
    /// Longest crowd name, in characters (codepoints); longer names are cut.
    static constexpr size_t kNameLimit = 16;
    /// Telemetry events of a match.
    static constexpr const char* kMatchStartEvent = "match_start";
    static constexpr const char* kMatchEndEvent = "match_end";
    static constexpr const char* kUpgradeEvent = "upgrade";
    /// The player started the match from the start panel.
    static constexpr const char* kPlayEvent = "play";

    static constexpr int kUpdateGroup = 1;
    /// Shows the start panel and stops the AI crowds.
    void Awake() override;
    /// The start sequence, or at the frame's update when a crowd has yet to start.
    void Start() override;
    /// Fits the camera and the finish layout to the screen's orientation.
    void Update() override;
    /// Refreshes the rating board until the arena phase has ended.
    void AfterPhysicsStep() override;
    /// Hiding the controller (the skin menu hides the main UI) ends a running cool-down for good, so
    /// showing it again makes the start-units button ready.
    void OnEnable() override { _canAddUnit = true; }

    // ---- controls (wired in the scene) ----
    /// Releases the AI crowds, lets the player's units multiply and shows the HUD.
    void StartGame();
    /// Stops the AI crowds again.
    void PauseGame();
    /// The finish panel's continue: a reload after a loss, the city after a win. Acts once.
    void RestartGame();
    /// Renames the player's crowd (an AI crowd that carries the name gets another one) and stores it.
    void ChangeName(std::string value);
    /// One light haptic pulse.
    void Vibrate();
    /// Buys one speed level when the balance covers its price.
    void SpeedButton();
    /// Buys one start-units level when the balance covers its price and no cool-down runs.
    void AddNewUnit();
    /// Shows both upgrade buttons locked or opened for the current balance.
    void CheckAddAndIncomeButtonCosts();

    // ---- panels ----
    void ShowStartPanel();
    void ShowGamePanel();
    void ShowFinishPanel();

    /// Re-ranks the board and tests the end of the arena phase (also asked by destroyed rosters).
    void UpdateRating() override;

    // ---- helpers with a rule of their own ----
    /// A board row's text: the name, one space, the count in decimal ("Bob 12").
    static std::string RowLabel(std::string_view name, int count);
    /// Whether a row label shows that name: the label contains it and its last space stands right
    /// after it (so "Bob 12" belongs to "Bob", never to "Bo" or "ob").
    static bool LabelBelongsTo(std::string_view label, std::string_view name);
    /// A typed or stored name made safe for row labels and the store: valid UTF-8, no control or
    /// line-breaking characters, at most kNameLimit characters.
    static std::string SanitizeName(std::string_view raw);

    // ---- authored ----
    eng::Ref<CityTransition> _controlScenes;
    eng::Ref<SceneTransition> _sceneUI;
    eng::Ref<eng::VirtualCamera> _arenaCamera;

    std::vector<eng::Ref<eng::GameObject>> _mainSceneObjects;
    std::vector<eng::Ref<eng::GameObject>> _mainMenuObjects;
    std::vector<eng::Ref<eng::GameObject>> _finishSceneObjects;
    std::vector<eng::Ref<eng::GameObject>> _finishGamePortret;
    std::vector<eng::Ref<eng::GameObject>> _finishGameLandscape;

    /// The live board's holder: hidden at start, shown with the finish table.
    eng::Ref<eng::GameObject> _ratingBar;
    /// The board's rows: UI rectangles whose first child carries the row's text label.
    std::vector<eng::Ref<eng::GameObject>> _ratingBars;
    std::vector<bool> _filledRows;  // RefreshBoard's scratch: which board slots a row already took
    /// Every crowd of the arena, the player's included.
    std::vector<eng::Ref<CrowdControl>> _allCrowds;
    /// Row widths for the leader and the least a row gets.
    float _maxRatingWidth = 600;
    float _minRatingWidth = 200;
    eng::Ref<CrowdControl> _mainCrowd;

    /// The finish table's name cells in both layouts (each label's parent is its row, which carries
    /// the row's background image) and the matching coin cells.
    std::vector<eng::Ref<eng::Text>> _timeOutRatings;
    std::vector<eng::Ref<eng::Text>> _timeOutRatings2;
    std::vector<eng::Ref<eng::Text>> _timeOutCoins;
    std::vector<eng::Ref<eng::Text>> _timeOutCoins2;
    /// Background of the player's row in the finish table.
    eng::Color _mainCrowdSpriteColor{1, 0.85f, 0.2f, 1};
    eng::Ref<eng::GameObject> _continueButton;
    /// The end banner, and the sprites it shows for a loss and a win.
    eng::Ref<eng::Image> _timeOutImage;
    std::string _loseGameImage;
    std::string _winGameImage;
    /// Holder of the AI crowds' floating score labels.
    eng::Ref<eng::GameObject> _allAIScores;

    eng::Ref<CoinManager> _coinManager;
    /// The label of the player-name field.
    eng::Ref<eng::Text> _textMaintName;

    /// Upgrade price labels, level labels, button faces and price plates, and their sprites.
    eng::Ref<eng::Text> _addButtonText;
    eng::Ref<eng::Text> _addButtonLevelText;
    eng::Ref<eng::Text> _speedButtonText;
    eng::Ref<eng::Text> _speedButtonLevel;
    eng::Ref<eng::Image> _addUnitButtonImage;
    eng::Ref<eng::Image> _addSpeedButtonImage;
    eng::Ref<eng::Image> _addUnitMoneyPlaceImage;
    eng::Ref<eng::Image> _addSpeedMoneyPlaceImage;
    std::string _lockedAddButtonImage;
    std::string _lockedSpeedImage;
    std::string _lockedMoneyPlace;
    std::string _openedAddButtonImage;
    std::string _openedSpeedImage;
    std::string _openedMoneyPlace;

    THRONG_FIELDS(_controlScenes, _sceneUI, _arenaCamera, _mainSceneObjects, _mainMenuObjects,
                  _finishSceneObjects, _finishGamePortret, _finishGameLandscape, _ratingBar, _ratingBars,
                  _allCrowds, _maxRatingWidth, _minRatingWidth, _mainCrowd, _timeOutRatings, _timeOutRatings2,
                  _timeOutCoins, _timeOutCoins2, _mainCrowdSpriteColor, _continueButton, _timeOutImage,
                  _loseGameImage, _winGameImage, _allAIScores, _coinManager, _textMaintName, _addButtonText,
                  _addButtonLevelText, _speedButtonText, _speedButtonLevel, _addUnitButtonImage,
                  _addSpeedButtonImage, _addUnitMoneyPlaceImage, _addSpeedMoneyPlaceImage,
                  _lockedAddButtonImage, _lockedSpeedImage, _lockedMoneyPlace, _openedAddButtonImage,
                  _openedSpeedImage, _openedMoneyPlace)

public:
    // ---- state, read-only ----
    const std::vector<std::string>& allCrowdNames() const { return _allCrowdNames; }
    const std::vector<eng::Color>& allCrowdColors() const { return _allCrowdColors; }
    const std::vector<eng::Vec3>& ratingBarStartPoses() const { return _ratingBarStartPoses; }
    const std::vector<std::string>& allAIBotNames() const { return _allAIBotNames; }
    const std::string& mainName() const { return _mainName; }
    bool finishGame() const { return _finishGame; }
    bool winGame() const { return _winGame; }
    int speedCost() const { return _speedCost; }
    int speedCount() const { return _speedCount; }
    int addUnitCost() const { return _addUnitCost; }
    int startUnitCount() const { return _startUnitCount; }
    bool canAddUnit() const { return _canAddUnit; }
    /// Coins paid by place, first place first.
    const std::array<int, 6>& coinCounts() const { return _coinCounts; }

private:
    // ui_functions.cpp
    /// Level report, upgrades, haptics, names, the first board: once, when the crowds have started.
    void StartSequence();
    static void SetActiveObjects(const std::vector<eng::Ref<eng::GameObject>>& objects, bool visible);
    void EnemyModes(bool isStopped);
    void ApplyOrientation();
    void PlaySound(SoundTypes type);
    CoinManager* Balance() const;
    /// Closes the screen and reloads through the loading screen.
    void ReloadThroughLoadingScreen();
    /// After a win: hands the player's crowd to the city; reloads like a loss while the game has no
    /// city transition.
    void EnterCity();

    // ui_functions_names.cpp
    void NameCrowds();
    void RestoreMainName();
    /// ChangeName without showing the result: value is already sanitized.
    void RenameMainCrowd(std::string value);
    /// The player's crowd name in the name label and its field.
    void ShowMainName();
    /// An index into the name pool: 0 to count - 2, or 0 when one name is left.
    int DrawPoolIndex() const;

    // ui_functions_rating.cpp
    void PrepareRatingBoard();
    void RefreshBoard();
    int SortCrowds();
    /// Takes the crowds that are gone off the crowd list; their names and colours join the head of the
    /// eliminated tail, so the tail stays latest first.
    void DropEliminated();
    void SwapEntries(size_t a, size_t b);
    float RowWidth(size_t rank) const;
    void PlaceRow(eng::GameObject* row, eng::Text* label, size_t rank);
    void EndArena(bool win);
    eng::Task FinishScene(std::string picture);
    void FillFinishTable();
    /// Tweens the scale of finish-table row k in both layouts.
    void ScaleTableRows(size_t k, float scale, float duration);

    // ui_functions_upgrades.cpp
    void RestoreUpgrades();
    void ShowUpgradeLabels();
    eng::Task AddUnitCoolDown();

    std::vector<std::string> _allCrowdNames;
    std::vector<eng::Color> _allCrowdColors;
    std::vector<eng::Vec3> _ratingBarStartPoses;
    const std::array<int, 6> _coinCounts{50, 30, 20, 10, 5, 1};
    std::vector<std::string> _allAIBotNames{"Bob", "John", "Toby", "Jack", "Alex",
                                            "Rex", "Tomy", "Mark", "Paul", "Ryan"};
    bool _finishGame = false;
    std::string _mainName = "You";

    int _speedCost = 25;
    int _addUnitCost = 25;
    int _startUnitCount = 1;
    int _speedCount = 1;
    float _addSpeed = 0.5f;
    float _defaultSpeed = 9;
    bool _canAddUnit = true;

    bool _winGame = false;
    eng::Ref<SoundManager> _soundManager;
    bool _sequenceDone = false;  // the start sequence has run
    bool _leaving = false;       // continue was pressed: the scene is being left
};

}  // namespace game
