/*
 * Answers which child of the container stands nearest a point, without measuring each child on
 * each query. A query first brings the copied positions up to date, then builds a grid over them
 * if none has been made since the last copy, and searches the grid outward in square rings. Where
 * a coordinate or the distance limit is not finite, a plain walk over the positions answers
 * instead. On frames picked for validation, both the kept copy and the grid's answer are checked
 * against the slow way.
 */
#include "ai/FoodPositions.hpp"

#include "engine/core/Assert.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/SameBits.hpp"
#include "engine/core/Validation.hpp"

#include <algorithm>
#include <cmath>

namespace throng {

namespace {

// About this many figures to a cell: few enough to read, cells large enough that the nearest
// one is seldom more than a ring away.
constexpr float kPerCell = 2.0f;
// A cell's least distance is worked out in floats like the distances themselves; a ring is
// passed over only when it lies clearly beyond the best, so rounding never hides a nearer one.
constexpr float kSlack = 1e-4f;

} // namespace

// The copy is reused only while frame, hierarchy revision and child count all match; otherwise it
// is taken again. The returned reference is to the member itself, so a later retake changes its
// contents under whoever holds it.
const std::vector<Vec3>& FoodPositions::current() {
    Engine& e = engine();
    if (frame_ == e.time().frameCount && hierarchy_ == e.hierarchyRevision() &&
        positions_.size() == object().childCount()) {
        if (validatesFrame(frame_)) {
            validateKept();
        }
        return positions_;
    }
    frame_ = e.time().frameCount;
    hierarchy_ = e.hierarchyRevision();
    take();
    return positions_;
}

void FoodPositions::take() {
    positions_.clear();
    figures_.clear();
    positions_.reserve(object().childCount());
    figures_.reserve(object().childCount());
    for (SceneObject* food : object().children()) {
        positions_.push_back(food->transform().position());
        figures_.push_back(food);
    }
    // The grid stores indexes into the old lists, so it must be dropped with them; the next query
    // rebuilds it.
    gridReady_ = false;
}

// Bit for bit, as a place read again would be; a NaN kept is a NaN read again.
void FoodPositions::validateKept() const {
    std::size_t i = 0;
    for (const SceneObject* food : object().children()) {
        THRONG_ASSERT(i < figures_.size() && figures_[i] == food,
                      "the children changed within a frame without a change of parent");
        THRONG_ASSERT(sameBits(food->transform().position(), positions_[i]),
                      "a food figure moved during the frame ticks, after its place was taken");
        ++i;
    }
    THRONG_ASSERT(i == figures_.size(), "the children changed within a frame");
}

void FoodPositions::buildGrid() {
    // Set before the early return below, so that one non-finite place does not start a new build
    // on every query of the frame.
    gridReady_ = true;
    finite_ = true;
    Vec2 low{0.0f}, high{0.0f};
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const Vec3 p = positions_[i];
        if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
            finite_ = false;
            return;
        }
        const Vec2 flat{p.x, p.z};
        low = i == 0 ? flat : glm::min(low, flat);
        high = i == 0 ? flat : glm::max(high, flat);
    }
    const Vec2 size = high - low;
    const float cells = std::max(1.0f, static_cast<float>(positions_.size()) / kPerCell);
    // The first term aims at square cells of the wanted number: 200 figures over 40 by 10 want 100
    // cells, so sqrt(400 / 100) gives a side of 2. The next two terms keep a thin strip from being
    // cut into a huge number of columns or rows, and 0.5 keeps the side above zero when all
    // figures share one spot.
    cell_ = std::max({std::sqrt(size.x * size.y / cells), size.x / cells, size.y / cells, 0.5f});
    origin_ = low;
    columns_ = static_cast<int>(size.x / cell_) + 1;
    rows_ = static_cast<int>(size.y / cell_) + 1;
    const std::size_t count = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(count + 1, 0);
    std::vector<std::uint32_t> cellOf(positions_.size());
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const int cx = std::min(columns_ - 1, static_cast<int>((positions_[i].x - low.x) / cell_));
        const int cz = std::min(rows_ - 1, static_cast<int>((positions_[i].z - low.y) / cell_));
        cellOf[i] = static_cast<std::uint32_t>(cz * columns_ + cx);
        ++cellStart_[cellOf[i] + 1];
    }
    // Running sums turn counts into start offsets: counts 2, 0, 3 become 0, 2, 2, 5. The extra
    // last entry gives the final cell its end.
    for (std::size_t c = 0; c < count; ++c) {
        cellStart_[c + 1] += cellStart_[c];
    }
    byCell_.resize(positions_.size());
    std::vector<std::uint32_t> fill(cellStart_.begin(), cellStart_.end() - 1);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        byCell_[fill[cellOf[i]]++] = static_cast<std::uint32_t>(i);
    }
}

std::optional<std::size_t> FoodPositions::nearestByWalk(Vec3 from,
                                                        std::optional<float> nearerThan) const {
    std::optional<std::size_t> found;
    float best = nearerThan.value_or(0.0f);
    for (std::size_t i = 0; i < positions_.size(); ++i) {
        const float d = distance(positions_[i], from);
        // Without a limit the first figure is taken whatever its distance; with one, `best` starts
        // at the limit and must be beaten.
        if ((!found && !nearerThan) || d < best) {
            found = i;
            best = d;
        }
    }
    return found;
}

SceneObject* FoodPositions::nearest(Vec3 from, std::optional<float> nearerThan) {
    current();
    if (positions_.empty()) {
        return nullptr;
    }
    if (!gridReady_) {
        buildGrid();
    }
    std::optional<std::size_t> found;
    // Grid cells cannot be worked out from a NaN or an infinity, so these cases take the walk.
    if (!finite_ || !std::isfinite(from.x) || !std::isfinite(from.y) || !std::isfinite(from.z) ||
        (nearerThan && !std::isfinite(*nearerThan))) {
        found = nearestByWalk(from, nearerThan);
    } else {
        found = nearestByGrid(from, nearerThan);
        if (validatesFrame(frame_)) {
            THRONG_ASSERT(found == nearestByWalk(from, nearerThan),
                          "the grid's nearest food is not the walk's");
        }
    }
    return found ? figures_[*found] : nullptr;
}

std::optional<std::size_t> FoodPositions::nearestByGrid(Vec3 from,
                                                        std::optional<float> nearerThan) const {
    // Rings of cells about the one nearest `from`: every cell of ring r lies at least r - 1
    // cells away from it, and no nearer cell lies beyond the grid's edge.
    const auto clampTo = [](float v, int cells) {
        return std::clamp(static_cast<int>(std::floor(v)), 0, cells - 1);
    };
    const int ox = clampTo((from.x - origin_.x) / cell_, columns_);
    const int oz = clampTo((from.z - origin_.y) / cell_, rows_);
    const int lastRing = std::max({ox, oz, columns_ - 1 - ox, rows_ - 1 - oz});
    std::optional<std::size_t> found;
    float best = 0.0f;
    auto visit = [&](int cx, int cz) {
        const auto c = static_cast<std::size_t>(cz) * static_cast<std::size_t>(columns_) +
                       static_cast<std::size_t>(cx);
        for (std::uint32_t k = cellStart_[c]; k < cellStart_[c + 1]; ++k) {
            const std::size_t i = byCell_[k];
            const float d = distance(positions_[i], from);
            // Cells are not visited in child order, so a tie goes to the lower index explicitly,
            // as in the walk.
            const bool better =
                found ? d < best || (d == best && i < *found) : !nearerThan || d < *nearerThan;
            if (better) {
                found = i;
                best = d;
            }
        }
    };
    for (int ring = 0; ring <= lastRing; ++ring) {
        // With cells of 2, ring 4 starts just under 6 units out: a best of 5 ends the search, a
        // best of 6 does not. Heights only add to a distance, so this ground bound holds for them
        // too. The comparison is strict because an equally near figure with a lower index may
        // still lie in this ring.
        const float reach = static_cast<float>(ring - 1) * cell_ * (1.0f - kSlack) - kSlack;
        if (ring > 1 &&
            ((found && reach > best) || (!found && nearerThan && reach > *nearerThan))) {
            break;
        }
        for (int cz = std::max(0, oz - ring); cz <= std::min(rows_ - 1, oz + ring); ++cz) {
            // Only the ring's outline is visited, as the inside was covered earlier: ring 2 takes
            // five cells in its top and bottom rows and two in each of the three between, 16 in
            // all before clipping to the grid.
            const bool edgeRow = cz == oz - ring || cz == oz + ring;
            if (edgeRow) {
                for (int cx = std::max(0, ox - ring); cx <= std::min(columns_ - 1, ox + ring);
                     ++cx) {
                    visit(cx, cz);
                }
            } else {
                if (ox - ring >= 0) {
                    visit(ox - ring, cz);
                }
                if (ring > 0 && ox + ring < columns_) {
                    visit(ox + ring, cz);
                }
            }
        }
    }
    return found;
}

} // namespace throng
