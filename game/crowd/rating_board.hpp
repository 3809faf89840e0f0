// What a crowd roster needs of the match controller: a refresh of the rating board the moment a
// roster leaves the arena. The match controller implements it.
#pragma once

#include "engine/scene/component.hpp"

namespace game {

class RatingBoard : public eng::Component {
public:
    /// Re-ranks the crowds now (a roster was just destroyed).
    virtual void UpdateRating() = 0;
};

}  // namespace game
