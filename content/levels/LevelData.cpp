/*
 * Turns the JSON text of a level into a LevelData, or refuses it whole at the first field that is
 * missing, of the wrong type or out of range. loadLevelFile reads the text under a size cap and
 * hands it to parseLevel, which passes one Reader through a function per section. That Reader
 * holds the first error and turns later reads into no-ops, so the section functions mostly ignore
 * results and parseLevel asks once at the end. The floor has to be read first, since positions and
 * extents are bounded by it. Text that is not JSON is parsed a second time to find the line and
 * column.
 */
#include "content/levels/LevelData.hpp"

#include "content/levels/ArenaThemes.hpp"
#include "engine/core/FileRead.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>
#include <utility>

namespace throng {

namespace {

using nlohmann::json;

// Said when a list that makes work in every frame is longer than its limit.
constexpr const char* kFrameWork =
    "more would make the arena's busiest frames too slow for 60 frames a second";

struct KindName {
    std::string_view name;
    ObstacleKind kind;
};
// The words a file may use, matched exactly and in lower case. A new kind needs a row here before
// a file can name it, and a case in defaultHeight.
constexpr std::array kKinds{
    KindName{"building", ObstacleKind::Building}, KindName{"wall", ObstacleKind::Wall},
    KindName{"water", ObstacleKind::Water},       KindName{"tree", ObstacleKind::Tree},
    KindName{"rock", ObstacleKind::Rock},         KindName{"crate", ObstacleKind::Crate},
};

// Checked reads that never throw: each failure records the first field at fault, with its
// path inside the file, and every later read is skipped.
class Reader {
  public:
    explicit Reader(std::string fileName) : file_(std::move(fileName)) {}

    // An empty message is the "no failure yet" state, so a failure must never be recorded with
    // empty text; fail() ensures that with its fixed prefix.
    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }

    // Keeps the first message and drops later ones. The result is false either way, so that a
    // check can end with `return fail(...)`.
    bool fail(const std::string& field, const std::string& what) {
        if (ok()) {
            error_ = "level file " + file_ + ": field \"" + field + "\" " + what;
        }
        return false;
    }

    // Null means either that the key is absent or that a read has failed; an absent optional key
    // is no error, and the caller's default stands. The pointer leads into the parsed tree and
    // lives only as long as that does. Callers check that `object` is an object first, so that a
    // wrong type is not reported as a missing key.
    const json* member(const json& object, const std::string& key, const std::string& path,
                       bool required) {
        if (!ok()) {
            return nullptr;
        }
        auto it = object.find(key);
        if (it == object.end()) {
            if (required) {
                fail(path, "is missing");
            }
            return nullptr;
        }
        return &*it;
    }

    // A number from `lo` to `hi`, compared once narrowed to the float the game keeps, so that a
    // bound written in the file (half the floor, say) is met exactly. A value too big for a
    // float is refused before narrowing rather than read as infinity.
    bool number(const json& value, const std::string& path, float lo, float hi, float& out) {
        if (!value.is_number()) {
            return fail(path, "must be a number");
        }
        // 1e39 is a valid double but above the largest float, about 3.4e38. `fits` is then false
        // and f a mere placeholder of 0, which is why the test below asks `fits` as well: 0 may
        // lie within the range.
        const double v = value.get<double>();
        const bool fits = std::abs(v) <= std::numeric_limits<float>::max();
        const float f = fits ? static_cast<float>(v) : 0.0f;
        if (!fits || !(f >= lo && f <= hi)) {
            return outOfRange(path, lo, hi, v);
        }
        // Written only on success, so a refused value leaves the default in place.
        out = f;
        return true;
    }

    // The test goes by how the number is written: 10 passes, while 10.0 counts as a fraction and
    // is refused.
    bool wholeNumber(const json& value, const std::string& path, int lo, int hi, int& out) {
        if (!value.is_number_integer()) {
            return fail(path, "must be a whole number");
        }
        // Compared as a double, so that 10000000000 is seen to be too large instead of wrapping
        // round in an int. The cast comes after the range check and therefore always fits.
        const double v = value.get<double>();
        if (!(v >= lo && v <= hi)) {
            return outOfRange(path, lo, hi, v);
        }
        out = static_cast<int>(v);
        return true;
    }

    bool text(const json& value, const std::string& path, std::string& out) {
        // The type has to be tested first, because get_ref throws when the value is not a string.
        if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
            return fail(path, "must be a non-empty text");
        }
        out = value.get<std::string>();
        return true;
    }

    // An array of exactly `N` numbers, entry i from lo[i] to hi[i].
    template <std::size_t N>
    bool numbers(const json& value, const std::string& path, const std::array<float, N>& lo,
                 const std::array<float, N>& hi, std::array<float, N>& out) {
        if (!value.is_array() || value.size() != N) {
            return fail(path, "must be a list of " + std::to_string(N) + " numbers");
        }
        for (std::size_t i = 0; i < N; ++i) {
            // The path gains the index, so a bad second entry of "floor" is reported as floor[1].
            // Entries before the bad one are already in `out`; callers therefore pass a local
            // array and copy it only on success.
            if (!number(value[i], path + "[" + std::to_string(i) + "]", lo[i], hi[i], out[i])) {
                return false;
            }
        }
        return true;
    }

    // A pair [x, z] from lo to hi along each axis.
    bool pair(const json& value, const std::string& path, Vec2 lo, Vec2 hi, Vec2& out) {
        std::array<float, 2> xz{};
        if (!numbers<2>(value, path, {lo.x, lo.y}, {hi.x, hi.y}, xz)) {
            return false;
        }
        out = Vec2{xz[0], xz[1]};
        return true;
    }

    // A point on the floor of size `floor`, centred on the origin.
    bool point(const json& value, const std::string& path, Vec2 floor, Vec2& out) {
        // Both ends are allowed: on a floor of 40 by 60, x runs from -20 to 20 and z from -30 to
        // 30.
        return pair(value, path, -floor * 0.5f, floor * 0.5f, out);
    }

    // A block's extent, at most the floor's side along each axis.
    bool extent(const json& value, const std::string& path, Vec2 floor, Vec2& out) {
        return pair(value, path, Vec2{LevelLimits::kSizeMin}, floor, out);
    }

    bool angle(const json& value, const std::string& path, float& out) {
        return number(value, path, -LevelLimits::kAngleMax, LevelLimits::kAngleMax, out);
    }

    // The file gives three channels from 0 to 1; alpha is not read and is set opaque.
    bool color(const json& value, const std::string& path, Color& out) {
        std::array<float, 3> rgb{};
        if (!numbers<3>(value, path, {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 1.0f}, rgb)) {
            return false;
        }
        out = Color{rgb[0], rgb[1], rgb[2], 1.0f};
        return true;
    }

    // A list of at most `most` entries.
    // `why`: what a longer list would cost, said with the refusal.
    const json* list(const json& object, const std::string& key, const std::string& path,
                     bool required, std::size_t most, const char* why = nullptr) {
        // Null passes straight through both checks, whether the key was optional and absent or a
        // read had failed, so callers need a single null test.
        const json* value = member(object, key, path, required);
        if (value && !value->is_array()) {
            fail(path, "must be a list");
            return nullptr;
        }
        if (value && value->size() > most) {
            fail(path, "must hold at most " + std::to_string(most) + " entries (holds " +
                           std::to_string(value->size()) + ")" +
                           (why ? std::string(": ") + why : std::string()));
            return nullptr;
        }
        return value;
    }

  private:
    // Takes `v` as it was read, not narrowed, so that 1e39 is shown as itself. Doubles hold both
    // the float and the int limits exactly.
    bool outOfRange(const std::string& path, double lo, double hi, double v) {
        return fail(path, "must be from " + show(lo) + " to " + show(hi) + " (is " + show(v) + ")");
    }

    // Six significant digits show which value is meant; out of range ones read "inf" or "1e+39".
    static std::string show(double v) {
        // Six digits also hide what widening a float brings out: 0.1f is about 0.1000000015 as a
        // double and still prints as 0.1.
        std::ostringstream out;
        out << v;
        return out.str();
    }

    std::string file_;
    std::string error_;
};

// Finds where a broken file stops being JSON, for the error line.
class SyntaxProbe : public nlohmann::json_sax<json> {
  public:
    std::size_t position = 0;
    std::size_t tokenLength = 0;
    bool numberTooBig = false;
    // These events carry the content, which the probe has no use for; each returns true so that
    // parsing goes on until the fault.
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t at, const std::string& lastToken,
                     const nlohmann::detail::exception& e) override {
        position = at;
        // Only a number's overflow names exactly its token; other errors give what was read.
        numberTooBig = std::string_view(e.what()).find("number overflow") != std::string::npos;
        // An overflowing number is stepped over whole, to point at its first digit or sign; for
        // other errors, one step back reaches the last character read.
        tokenLength = numberTooBig ? lastToken.size() : 1;
        return false;
    }
};

// Call it only for text that has already failed to parse; otherwise the probe stays at 0 and the
// line would blame the first character.
std::string syntaxError(std::string_view text, const std::string& fileName) {
    SyntaxProbe probe;
    // Strict and without comments, as in parseLevel's own parse, so that both stop at the same
    // fault. The result is not needed: the probe holds the position.
    json::sax_parse(text, &probe, json::input_format_t::json, true, false);
    // The parser counts characters read, so the token at fault ends just before that mark.
    const std::size_t back = std::max<std::size_t>(probe.tokenLength, 1);
    // The subtraction is unsigned, so a position smaller than the step back is taken as 0 instead
    // of wrapping. In {"a":1e999} the parser has read 10 characters and the token has 5, which
    // gives end = 5, the index of the 1, shown as column 6.
    const std::size_t end =
        std::min(probe.position >= back ? probe.position - back : 0, text.size());
    int line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i) {
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    }
    return "level file " + fileName + ": not valid JSON at line " + std::to_string(line) +
           ", column " + std::to_string(end - lineStart + 1) +
           (probe.numberTooBig ? " (a number too big to read)" : "");
}

// Indices count from 0: the third obstacle is obstacles[2], and its height is reported as
// obstacles[2].height.
std::string at(const std::string& path, std::size_t index) {
    return path + "[" + std::to_string(index) + "]";
}

bool readKind(Reader& r, const json& value, const std::string& path, ObstacleKind& out) {
    std::string name;
    if (!r.text(value, path, name)) {
        return false;
    }
    for (const KindName& k : kKinds) {
        if (k.name == name) {
            out = k.kind;
            return true;
        }
    }
    return r.fail(path, "names no known obstacle kind (\"" + name + "\")");
}

void readObstacles(Reader& r, const json& root, LevelData& level) {
    const json* list = r.list(root, "obstacles", "obstacles", false, LevelLimits::kObstaclesMax);
    if (!list) {
        return;
    }
    // Stops at the first fault. The entry that caused it may still be pushed half filled, which
    // does no harm because parseLevel then drops the whole level.
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string path = at("obstacles", i);
        const json& entry = (*list)[i];
        if (!entry.is_object()) {
            r.fail(path, "must be an object");
            return;
        }
        ObstacleData o;
        if (const json* v = r.member(entry, "kind", path + ".kind", true)) {
            readKind(r, *v, path + ".kind", o.kind);
        }
        if (const json* v = r.member(entry, "at", path + ".at", true)) {
            r.point(*v, path + ".at", level.floorSize, o.at);
        }
        if (const json* v = r.member(entry, "size", path + ".size", true)) {
            r.extent(*v, path + ".size", level.floorSize, o.size);
        }
        // Must come after the kind is read and before the optional height, which overrides it: a
        // crate without a height gets 1, one with "height": 3 gets 3.
        o.height = defaultHeight(o.kind);
        if (const json* v = r.member(entry, "height", path + ".height", false)) {
            r.number(*v, path + ".height", LevelLimits::kHeightMin, LevelLimits::kHeightMax,
                     o.height);
        }
        level.obstacles.push_back(o);
    }
}

void readBridges(Reader& r, const json& root, LevelData& level) {
    const json* list = r.list(root, "bridges", "bridges", false, LevelLimits::kBridgesMax);
    if (!list) {
        return;
    }
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string path = at("bridges", i);
        const json& entry = (*list)[i];
        if (!entry.is_object()) {
            r.fail(path, "must be an object");
            return;
        }
        BridgeData b;
        if (const json* v = r.member(entry, "at", path + ".at", true)) {
            r.point(*v, path + ".at", level.floorSize, b.at);
        }
        if (const json* v = r.member(entry, "size", path + ".size", true)) {
            r.extent(*v, path + ".size", level.floorSize, b.size);
        }
        level.bridges.push_back(b);
    }
}

void readCrowds(Reader& r, const json& root, LevelData& level) {
    const json* list = r.list(root, "crowds", "crowds", true, LevelLimits::kCrowdsMax, kFrameWork);
    if (!list) {
        return;
    }
    // The list's order is kept, since the first point belongs to the player's crowd.
    if (list->empty()) {
        r.fail("crowds", "must hold at least the player's point");
        return;
    }
    for (std::size_t i = 0; i < list->size() && r.ok(); ++i) {
        const std::string path = at("crowds", i);
        const json& entry = (*list)[i];
        if (!entry.is_object()) {
            r.fail(path, "must be an object");
            return;
        }
        CrowdPointData c;
        if (const json* v = r.member(entry, "at", path + ".at", true)) {
            r.point(*v, path + ".at", level.floorSize, c.at);
        }
        if (const json* v = r.member(entry, "yaw", path + ".yaw", false)) {
            r.angle(*v, path + ".yaw", c.yaw);
        }
        // Only emptiness is checked here. A name without a template is accepted, and buildLevel
        // warns and leaves its spawn point empty.
        if (const json* v = r.member(entry, "crowd", path + ".crowd", true)) {
            r.text(*v, path + ".crowd", c.crowd);
        }
        level.crowds.push_back(c);
    }
}

// The bounds that differ between food and bonus spawners; the longest spawn time is shared.
struct SpawnerLimits {
    int timeMin;
    std::size_t pointsMax;
};

// `list` must already be known to be an array. `key` is the full path, such as food.points, and
// serves only for error lines.
void readPoints(Reader& r, const json& list, const std::string& key, Vec2 floor,
                std::vector<Vec2>& out) {
    for (std::size_t i = 0; i < list.size() && r.ok(); ++i) {
        Vec2 p{0.0f};
        if (r.point(list[i], at(key, i), floor, p)) {
            out.push_back(p);
        }
    }
}

// `standing`, when given, takes the group's optional list of food standing at the start.
void readSpawners(Reader& r, const json& root, const std::string& key, SpawnerLimits limits,
                  Vec2 floor, SpawnerGroupData& out, std::vector<Vec2>* standing = nullptr) {
    const json* group = r.member(root, key, key, true);
    if (!group) {
        return;
    }
    if (!group->is_object()) {
        r.fail(key, "must be an object");
        return;
    }
    // Required, although SpawnerGroupData has a default of its own.
    if (const json* v = r.member(*group, "spawn_time", key + ".spawn_time", true)) {
        r.wholeNumber(*v, key + ".spawn_time", limits.timeMin, LevelLimits::kSpawnTimeMax,
                      out.spawn_time);
    }
    // The list has to be there but may be empty, which gives a group without spawners.
    if (const json* points =
            r.list(*group, "points", key + ".points", true, limits.pointsMax, kFrameWork)) {
        readPoints(r, *points, key + ".points", floor, out.points);
    }
    // The bonus group passes none, so a "standing" key there is never looked at.
    if (!standing) {
        return;
    }
    if (const json* points = r.list(*group, "standing", key + ".standing", false,
                                    LevelLimits::kStandingFoodMax, kFrameWork)) {
        readPoints(r, *points, key + ".standing", floor, *standing);
    }
}

// The whole section and each of its two fields are optional; what is left out keeps LevelData's
// default.
void readLight(Reader& r, const json& root, LevelData& level) {
    const json* light = r.member(root, "light", "light", false);
    if (!light) {
        return;
    }
    if (!light->is_object()) {
        r.fail("light", "must be an object");
        return;
    }
    if (const json* v = r.member(*light, "angles", "light.angles", false)) {
        constexpr float kMax = LevelLimits::kAngleMax;
        std::array<float, 3> angles{};
        if (r.numbers<3>(*v, "light.angles", {-kMax, -kMax, -kMax}, {kMax, kMax, kMax}, angles)) {
            level.lightAngles = Vec3{angles[0], angles[1], angles[2]};
        }
    }
    if (const json* v = r.member(*light, "color", "light.color", false)) {
        r.color(*v, "light.color", level.lightColor);
    }
}

} // namespace

// Used when a file gives no height. Water's 0.1 is the sheet that is drawn; buildLevel raises its
// collider to a blocking height.
float defaultHeight(ObstacleKind kind) {
    switch (kind) {
    case ObstacleKind::Building:
        return 6.0f;
    case ObstacleKind::Wall:
        return 1.5f;
    case ObstacleKind::Water:
        return 0.1f;
    case ObstacleKind::Tree:
        return 4.0f;
    case ObstacleKind::Rock:
        return 1.2f;
    case ObstacleKind::Crate:
        return 1.0f;
    }
    // Reached only by a value outside the enumerators. With no default label above, compilers can
    // warn when a new kind lacks its case.
    return 1.0f;
}

std::optional<LevelData> parseLevel(std::string_view text, const std::string& fileName,
                                    std::string& error) {
    // The false turns exceptions off: broken text yields a discarded value instead of a throw.
    const json root = json::parse(text, nullptr, false);
    Reader r(fileName);
    if (root.is_discarded()) {
        error = syntaxError(text, fileName);
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "level file " + fileName + ": the top level must be an object";
        return std::nullopt;
    }
    LevelData level;
    // If this fails, floorSize keeps its default, but nothing is measured against it, since every
    // later read is skipped.
    if (const json* v = r.member(root, "floor", "floor", true)) {
        r.pair(*v, "floor", Vec2{LevelLimits::kFloorMin}, Vec2{LevelLimits::kFloorMax},
               level.floorSize);
    }
    if (const json* v = r.member(root, "floor_color", "floor_color", false)) {
        r.color(*v, "floor_color", level.floorColor);
    }
    if (const json* v = r.member(root, "theme", "theme", false)) {
        // The lookup runs only on text that was read. A file without a theme skips this check and
        // keeps the default name.
        if (r.text(*v, "theme", level.theme) && !findArenaTheme(level.theme)) {
            r.fail("theme", "names no arena theme (is \"" + level.theme + "\")");
        }
    }
    // The order of these calls also decides which of several faults is reported.
    readObstacles(r, root, level);
    readBridges(r, root, level);
    readCrowds(r, root, level);
    readSpawners(r, root, "food", {LevelLimits::kFoodTimeMin, LevelLimits::kFoodPointsMax},
                 level.floorSize, level.food, &level.standingFood);
    readSpawners(r, root, "bonus", {LevelLimits::kBonusTimeMin, LevelLimits::kBonusPointsMax},
                 level.floorSize, level.bonus);
    readLight(r, root, level);
    if (!r.ok()) {
        error = r.error();
        return std::nullopt;
    }
    return level;
}

std::optional<LevelData> loadLevelFile(const std::string& path, std::string& error) {
    const FileText read = readFileCapped(path, kLevelFileCap);
    if (!read.text) {
        // `path` is not added here, while parseLevel gets it as the file name for its messages.
        error = "level file " + read.error;
        return std::nullopt;
    }
    return parseLevel(*read.text, path, error);
}

} // namespace throng
