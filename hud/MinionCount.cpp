/*
 * Draws the crowd's head count below its own object's rect: line() works out words, box and size,
 * and onGui() paints them unless the match is covered.
 */
#include "hud/MinionCount.hpp"

#include "crowd/GameController.hpp"
#include "engine/core/Engine.hpp"

namespace throng {

std::optional<MinionCount::Line> MinionCount::line() const {
    const GameController* player = crowd.get();
    const Text* look = object().get<Text>();
    const UiRect* place = object().get<UiRect>();
    if (!player || !look || !place) {
        return std::nullopt;
    }
    const float scale = uiScale(engine());
    const Rect above = place->screenRect();
    // Only the gap needs scaling, as the rect is already in screen pixels: 40 high at scale 2
    // moves down 40 + 12 = 52.
    const Vec2 down{0.0f, above.size().y + gap * scale};
    return Line{caption + std::to_string(player->minions.size()),
                Rect{above.min + down, above.max + down}, look->fontSize * scale};
}

void MinionCount::onGui() {
    GuiPainter* painter = engine().system<GuiPainter>();
    const Text* look = object().get<Text>();
    if (!painter || !look || painter->matchCovered()) {
        return;
    }
    if (const std::optional<Line> count = line()) {
        painter->text(count->box, count->words, *look, count->fontSize);
    }
}

} // namespace throng
