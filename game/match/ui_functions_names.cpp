// Crowd names: the AI crowds draw theirs from a pool at start, the player's crowd takes the stored
// name, and a rename that an AI crowd already carries moves that crowd to another pool name. Every
// name on the board stays distinct, because a row finds its crowd by name.
#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/random.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/utf8.hpp"
#include "game/match/ui_functions.hpp"
#include "game/services/saved_keys.hpp"

namespace game {

namespace {

// Characters a name may not hold: they would break a label into lines or print nothing.
bool IsRefusedCodepoint(char32_t cp) {
    return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F) || cp == 0x2028 || cp == 0x2029;
}

// Spaces of every width, zero-width and format characters, fillers that draw nothing.
bool IsInvisibleCodepoint(char32_t cp) {
    return cp == 0x20 || cp == 0xA0 || cp == 0xAD || cp == 0x34F || cp == 0x115F || cp == 0x1160 ||
           cp == 0x1680 || cp == 0x180E || (cp >= 0x2000 && cp <= 0x200F) || (cp >= 0x202A && cp <= 0x202F) ||
           (cp >= 0x205F && cp <= 0x206F) || cp == 0x2800 || cp == 0x3000 || cp == 0x3164 ||
           (cp >= 0xFE00 && cp <= 0xFE0F) || cp == 0xFEFF || cp == 0xFFA0 || (cp >= 0xE0000 && cp <= 0xE01EF);
}

// A name nobody could see on the board: blank, or made only of invisible characters.
bool ShowsNothing(std::string_view s) {
    for (size_t i = 0; i < s.size();)
        if (!IsInvisibleCodepoint(eng::Utf8::Next(s, i))) return false;
    return true;
}

}  // namespace

std::string UIFunctions::SanitizeName(std::string_view raw) {
    std::string out;
    size_t length = 0;
    for (size_t i = 0; i < raw.size() && length < kNameLimit;) {
        const char32_t cp = eng::Utf8::Next(raw, i);
        if (IsRefusedCodepoint(cp)) continue;
        eng::Utf8::Append(out, cp);
        ++length;
    }
    return out;
}

int UIFunctions::DrawPoolIndex() const {
    const int count = static_cast<int>(_allAIBotNames.size());
    // The upper end of Range is never drawn, so while two or more names are left the last one stays.
    return count <= 1 ? 0 : eng::Random::Global().Range(0, count - 1);
}

void UIFunctions::NameCrowds() {
    for (const auto& ref : _allCrowds) {
        CrowdControl* crowd = ref.get();
        if (!crowd) continue;
        if (ref != _mainCrowd && !_allAIBotNames.empty()) {
            const auto j = static_cast<size_t>(DrawPoolIndex());
            crowd->gameObject()->name = _allAIBotNames[j];
            _allAIBotNames.erase(_allAIBotNames.begin() + static_cast<std::ptrdiff_t>(j));
        }
        _allCrowdNames.push_back(crowd->gameObject()->name);
        _allCrowdColors.push_back(crowd->GetUnitColor());
    }
}

void UIFunctions::RestoreMainName() {
    if (CrowdControl* main = _mainCrowd.get()) {
        main->gameObject()->name = std::string(keys::kMainNameDefault);
        _mainName = main->gameObject()->name;
        // The board's entry follows, even where the scene gave the crowd's object another name.
        auto entry = std::find(_allCrowds.begin(), _allCrowds.end(), _mainCrowd);
        const auto k = static_cast<size_t>(entry - _allCrowds.begin());
        if (k < _allCrowdNames.size()) _allCrowdNames[k] = _mainName;
    }
    const std::string stored = ReadString(keys::kMainName);
    if (stored.empty())
        WriteString(keys::kMainName, keys::kMainNameDefault, true);
    else
        RenameMainCrowd(SanitizeName(stored));
    ShowMainName();
}

void UIFunctions::ShowMainName() {
    eng::Text* label = _textMaintName.get();
    if (!label) return;
    label->text = _mainName;
    // The field keeps its own copy of the text and would show it again over the label.
    if (auto* field = label->gameObject()->GetComponentInParent<eng::InputField>())
        if (field->textComponent == label) field->SetText(_mainName);
}

void UIFunctions::ChangeName(std::string value) {
    RenameMainCrowd(SanitizeName(value));
    // Whatever became of the edit, the field shows what the crowd is called.
    ShowMainName();
}

void UIFunctions::RenameMainCrowd(std::string value) {
    if (value.empty()) return;
    if (ShowsNothing(value)) {
        eng::Log::Info("ERROR IN NAME");
        return;
    }

    auto taken = std::find(_allCrowdNames.begin(), _allCrowdNames.end(), value);
    if (taken != _allCrowdNames.end()) {
        const auto i = static_cast<size_t>(taken - _allCrowdNames.begin());
        const bool live = i < _allCrowds.size();
        if (!live || _allCrowds[i] != _mainCrowd) {
            std::vector<std::string> pool = _allAIBotNames;
            std::erase(pool, value);
            if (pool.empty()) {
                // No free name to move the other crowd to: two crowds would share one.
                eng::Log::Info("ERROR IN NAME");
                return;
            }
            _allAIBotNames = std::move(pool);
            const auto j = static_cast<size_t>(DrawPoolIndex());
            const std::string replacement = _allAIBotNames[j];
            // Taken out like a name given at start, so no later rename hands it out twice.
            _allAIBotNames.erase(_allAIBotNames.begin() + static_cast<std::ptrdiff_t>(j));
            _allCrowdNames[i] = replacement;
            if (live && _allCrowds[i]) {
                _allCrowds[i]->gameObject()->name = replacement;
                eng::Log::Info("NAME CHANGED");
            }
        }
    }

    auto current = std::find(_allCrowdNames.begin(), _allCrowdNames.end(), _mainName);
    size_t k = static_cast<size_t>(current - _allCrowdNames.begin());
    if (current == _allCrowdNames.end() || current->empty()) {
        eng::Log::Info("VALUE: " + value);
        // Find the player's entry by its crowd instead: the lists are parallel for live crowds.
        if (current == _allCrowdNames.end()) {
            auto main = std::find(_allCrowds.begin(), _allCrowds.end(), _mainCrowd);
            k = _mainCrowd && main != _allCrowds.end() ? static_cast<size_t>(main - _allCrowds.begin())
                                                       : _allCrowdNames.size();
        }
    }

    _mainName = value;
    if (CrowdControl* main = _mainCrowd.get()) main->gameObject()->name = value;
    if (k < _allCrowdNames.size()) {
        _allCrowdNames[k] = value;
        if (k < _allCrowdColors.size() && _mainCrowd) _allCrowdColors[k] = _mainCrowd->GetUnitColor();
    }
    WriteString(keys::kMainName, value, true);
}

}  // namespace game
