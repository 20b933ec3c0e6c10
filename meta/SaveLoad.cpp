#include "meta/SaveLoad.hpp"

#include "engine/core/Engine.hpp"
#include "meta/SaveText.hpp"

#include <algorithm>
#include <limits>
#include <memory>

namespace SaveLoadSystem {

using namespace throng;

const DataFolder* SaveLoad::folder_ = nullptr;
Log* SaveLoad::log_ = nullptr;
std::vector<std::string> SaveLoad::reported_;

namespace {
const std::string kFile = "/data.qv";

std::vector<std::string> zeros(int count) {
    return std::vector<std::string>(static_cast<std::size_t>(count), "0");
}

// Lives among the engine's backends, so the save file lets go of the engine's folder and log
// when the engine ends.
class SaveFolderLease : public EngineSystem {
  public:
    explicit SaveFolderLease(const DataFolder& folder) : folder_(&folder) {}
    ~SaveFolderLease() override {
        if (SaveLoad::IsUsing(*folder_)) {
            SaveLoad::ForgetFolder();
        }
    }

  private:
    const DataFolder* folder_;
};
} // namespace

void SaveLoad::UseFolder(Engine& engine) {
    UseFolder(engine.dataFolder(), &engine.log());
    if (!engine.system<SaveFolderLease>()) {
        engine.addSystem(std::make_unique<SaveFolderLease>(engine.dataFolder()));
    }
}

void SaveLoad::UseFolder(const DataFolder& folder, Log* log) {
    folder_ = &folder;
    log_ = log;
    reported_.clear();
}

void SaveLoad::ForgetFolder() {
    folder_ = nullptr;
    log_ = nullptr;
    reported_.clear();
}

bool SaveLoad::HasFolder() {
    return folder_ != nullptr;
}

bool SaveLoad::IsUsing(const DataFolder& folder) {
    return folder_ == &folder;
}

void SaveLoad::Report(const std::string& problem) {
    // One line for each problem until that access works again (a write that works clears them
    // all); the game goes on with what it has.
    if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) {
        return;
    }
    reported_.push_back(problem);
    if (log_) {
        log_->warn("save file: " + problem + "; progress will not be saved");
    }
}

void SaveLoad::Recovered(const std::string& problem) {
    reported_.erase(std::remove(reported_.begin(), reported_.end(), problem), reported_.end());
}

void SaveLoad::EnsureFile() {
    if (!folder_ || folder_->exists(kFile)) {
        return;
    }
    const std::string problem = "cannot create " + folder_->resolve(kFile).string();
    if (folder_->create(kFile)) {
        Recovered(problem);
    } else {
        Report(problem);
    }
}

SaveLoad::Contents SaveLoad::Read() {
    Contents contents;
    if (!folder_) {
        return contents;
    }
    EnsureFile();
    bool ok = false;
    contents.lines = folder_->readAllLines(kFile, &ok);
    const std::string problem = "cannot read " + folder_->resolve(kFile).string();
    if (ok) {
        Recovered(problem);
    } else if (folder_->exists(kFile)) {
        contents.readable = false;
        Report(problem);
    }
    return contents;
}

void SaveLoad::Write(const std::vector<std::string>& lines) {
    if (!folder_) {
        return;
    }
    std::string error;
    if (folder_->writeAllLines(kFile, lines, &error)) {
        reported_.clear();
    } else {
        Report(error);
    }
}

void SaveLoad::Save(int saveline, const std::string& savethis) {
    if (saveline < 0) {
        Report("there is no line " + std::to_string(saveline));
        return;
    }
    Contents contents = Read();
    if (!contents.readable) {
        return;
    }
    auto& lines = contents.lines;
    if (static_cast<std::size_t>(saveline) < lines.size()) {
        lines[static_cast<std::size_t>(saveline)] = EncryptDecrypt(savethis);
    } else {
        lines.push_back(EncryptDecrypt(savethis));
    }
    Write(lines);
}

int SaveLoad::LoadInt(int loadline) {
    const Contents contents = Read();
    if (loadline < 0 || static_cast<std::size_t>(loadline) >= contents.lines.size()) {
        return 0;
    }
    const std::string text = EncryptDecrypt(contents.lines[static_cast<std::size_t>(loadline)]);
    return savetext::parseInt(text).value_or(0);
}

int SaveLoad::AddToInt(int saveline, int amount) {
    const long long sum = static_cast<long long>(LoadInt(saveline)) + amount;
    const int value = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
    Save(saveline, std::to_string(value));
    return value;
}

void SaveLoad::SaveList(int line, const std::vector<std::string>& entries, int defaultCount) {
    Contents contents = Read();
    if (!contents.readable) {
        return;
    }
    auto& lines = contents.lines;
    if (lines.size() > static_cast<std::size_t>(line)) {
        lines[static_cast<std::size_t>(line)] = EncryptDecrypt(savetext::join(entries, ','));
    } else {
        // A file too short for this list gets the list's default, not the caller's entries.
        lines.push_back(EncryptDecrypt(savetext::join(zeros(defaultCount), ',')));
    }
    Write(lines);
}

std::vector<std::string> SaveLoad::LoadList(int line, int defaultCount) {
    const Contents contents = Read();
    if (contents.lines.size() > static_cast<std::size_t>(line)) {
        return savetext::split(EncryptDecrypt(contents.lines[static_cast<std::size_t>(line)]), ',');
    }
    return zeros(defaultCount);
}

void SaveLoad::SaveSkins(const std::vector<std::string>& skininfo) {
    SaveList(SaveLine::SkinMarks, skininfo, kSkinCount);
}

void SaveLoad::SaveWeapons(const std::vector<std::string>& weaponinfo) {
    SaveList(SaveLine::WeaponMarks, weaponinfo, kWeaponCount);
}

void SaveLoad::SaveEffects(const std::vector<std::string>& effectinfo) {
    SaveList(SaveLine::EffectMarks, effectinfo, kEffectCount);
}

std::vector<std::string> SaveLoad::LoadSkins() {
    return LoadList(SaveLine::SkinMarks, kSkinCount);
}

std::vector<std::string> SaveLoad::LoadWeapons() {
    // One more than the weapons line holds; the shop has always lived with it.
    return LoadList(SaveLine::WeaponMarks, kWeaponCount + 1);
}

std::vector<std::string> SaveLoad::LoadEffects() {
    return LoadList(SaveLine::EffectMarks, kEffectCount);
}

void SaveLoad::SetDefault() {
    if (!folder_) {
        return;
    }
    if (folder_->exists(kFile) && LoadSkins().size() == kSkinCount) {
        return;
    }
    // The defaults replace the old file in one step, so a failed reset leaves it as it was
    // rather than empty (an empty file would pass this test at every later start).
    std::vector<std::string> defaults(static_cast<std::size_t>(SaveLine::Count), "0");
    const auto at = [&defaults](int line) -> std::string& {
        return defaults[static_cast<std::size_t>(line)];
    };
    at(SaveLine::SkinMarks) = savetext::join(zeros(kSkinCount), ',');
    at(SaveLine::WeaponMarks) = savetext::join(zeros(kWeaponCount), ',');
    at(SaveLine::EffectMarks) = savetext::join(zeros(kEffectCount), ',');
    at(SaveLine::Sound) = "1";
    at(SaveLine::Music) = "1";
    at(SaveLine::Vibration) = "1";
    std::vector<std::string> lines;
    lines.reserve(defaults.size());
    for (const auto& text : defaults) {
        lines.push_back(EncryptDecrypt(text));
    }
    Write(lines);
}

std::string SaveLoad::EncryptDecrypt(const std::string& textToEncrypt) {
    std::u16string units = savetext::toUtf16(textToEncrypt);
    for (char16_t& unit : units) {
        unit = static_cast<char16_t>((unit ^ key) & 0xFFFF);
    }
    return savetext::toUtf8(units);
}

std::size_t SaveLoad::LoadIndex(int line, std::size_t listSize) {
    const int value = LoadInt(line);
    if (value >= 0 && static_cast<std::size_t>(value) < listSize) {
        return static_cast<std::size_t>(value);
    }
    if (log_) {
        log_->warn("save file: line " + std::to_string(line) + " holds " + std::to_string(value) +
                   ", not one of the " + std::to_string(listSize) + " items; item 0 is used");
    }
    return 0;
}

} // namespace SaveLoadSystem
