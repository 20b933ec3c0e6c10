#include "meta/SaveLoad.hpp"

#include "engine/core/Engine.hpp"
#include "engine/core/FileRead.hpp"
#include "meta/SaveText.hpp"

#include <algorithm>
#include <limits>
#include <memory>

namespace SaveLoadSystem {

using namespace throng;

const DataFolder* SaveLoad::folder_ = nullptr;
Log* SaveLoad::log_ = nullptr;
std::vector<std::string> SaveLoad::reported_;
bool SaveLoad::backupFailing_ = false;

namespace {
const std::string kFile = "/data.qv";
const std::string kBackup = "/data.qv.backup";
const std::string kDamaged = "/data.qv.damaged";
// Damaged files kept side by side before the last name is reused.
constexpr int kDamagedKept = 9;

std::vector<std::string> zeros(int count) {
    return std::vector<std::string>(static_cast<std::size_t>(count), "0");
}

// Lives among the engine's backends, so the save file lets go of the engine's folder and log
// when the engine ends.
class SaveFolderLease : public EngineSystem {
  public:
    explicit SaveFolderLease(const DataFolder& folder) : folder_(&folder) {}
    ~SaveFolderLease() override {
        // Another folder may have taken over since; in that case its pointers must stay as they
        // are.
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
    // One lease per engine is enough, so a repeated call only sets the pointers again and clears
    // the logged problems.
    if (!engine.system<SaveFolderLease>()) {
        engine.addSystem(std::make_unique<SaveFolderLease>(engine.dataFolder()));
    }
}

void SaveLoad::UseFolder(const DataFolder& folder, Log* log) {
    folder_ = &folder;
    log_ = log;
    reported_.clear();
    backupFailing_ = false;
}

void SaveLoad::ForgetFolder() {
    folder_ = nullptr;
    log_ = nullptr;
    reported_.clear();
    backupFailing_ = false;
}

bool SaveLoad::HasFolder() {
    return folder_ != nullptr;
}

bool SaveLoad::IsUsing(const DataFolder& folder) {
    // Compares addresses, not paths: two folder objects for the same directory count as different.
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
    // Said with what went wrong after it ("cannot read ... (why)"): every such line goes.
    std::erase_if(reported_,
                  [&problem](const std::string& said) { return said.starts_with(problem); });
}

void SaveLoad::EnsureFile() {
    // A run that does not save never makes the file either.
    if (!folder_ || !folder_->saving() || folder_->exists(kFile)) {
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
    FileText read = readFileCapped(folder_->resolve(kFile), DataFolder::kReadCap);
    const std::string problem = "cannot read " + folder_->resolve(kFile).string();
    if (read.text) {
        contents.lines = DataFolder::splitLines(*read.text);
        Recovered(problem);
    } else if (read.fault != FileText::Fault::Missing) {
        contents.readable = false;
        Report(problem + " (" + read.error + ")");
    }
    return contents;
}

bool SaveLoad::FillLayout(std::vector<std::string>& lines) {
    const bool whole = IsWhole(lines);
    const std::vector<std::string> defaults = DefaultLines();
    for (std::size_t i = lines.size(); i < defaults.size(); ++i) {
        lines.push_back(defaults[i]);
    }
    return whole;
}

void SaveLoad::Write(const std::vector<std::string>& lines,
                     const std::vector<std::string>* previous) {
    // A run that found the folder held by another copy said so once at start-up.
    if (!folder_ || !folder_->saving()) {
        return;
    }
    // The backup is a file of its own, written as the save is, so nothing done to the save
    // later (an edit in place included) reaches it.
    std::string backupError;
    const bool kept = !previous || folder_->writeAllLines(kBackup, *previous, &backupError);
    std::string error;
    if (!folder_->writeAllLines(kFile, lines, &error)) {
        // The save's own trouble is the one line: the backup met the same.
        Report(error);
        return;
    }
    reported_.clear();
    if (!kept && !backupFailing_ && log_) {
        log_->warn("save file: cannot keep the last good save as " +
                   folder_->resolve(kBackup).string() + ": " + backupError);
    }
    backupFailing_ = previous && !kept;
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
    const std::vector<std::string> previous = lines;
    const bool whole = FillLayout(lines);
    if (static_cast<std::size_t>(saveline) < lines.size()) {
        lines[static_cast<std::size_t>(saveline)] = EncryptDecrypt(savethis);
    } else {
        lines.push_back(EncryptDecrypt(savethis));
    }
    Write(lines, whole ? &previous : nullptr);
}

// A line that is absent, or that does not unscramble to a whole number within int, reads as 0.
int SaveLoad::LoadInt(int loadline) {
    const Contents contents = Read();
    if (loadline < 0 || static_cast<std::size_t>(loadline) >= contents.lines.size()) {
        return 0;
    }
    const std::string text = EncryptDecrypt(contents.lines[static_cast<std::size_t>(loadline)]);
    return savetext::parseInt(text).value_or(0);
}

int SaveLoad::AddToInt(int saveline, int amount) {
    // Added as long long so the sum cannot overflow before it is clamped: 2147483640 + 25 is
    // 2147483665 and is saved as 2147483647.
    const long long sum = static_cast<long long>(LoadInt(saveline)) + amount;
    const int value = static_cast<int>(std::clamp<long long>(sum, std::numeric_limits<int>::min(),
                                                             std::numeric_limits<int>::max()));
    Save(saveline, std::to_string(value));
    return value;
}

void SaveLoad::SaveList(int line, const std::vector<std::string>& entries) {
    Contents contents = Read();
    if (!contents.readable) {
        return;
    }
    auto& lines = contents.lines;
    const std::vector<std::string> previous = lines;
    // The full layout always holds the list's line, so the given entries are what is stored.
    const bool whole = FillLayout(lines);
    lines[static_cast<std::size_t>(line)] = EncryptDecrypt(savetext::join(entries, ','));
    Write(lines, whole ? &previous : nullptr);
}

std::vector<std::string> SaveLoad::LoadList(int line, int defaultCount) {
    const Contents contents = Read();
    if (contents.lines.size() > static_cast<std::size_t>(line)) {
        // The list has as many entries as the line holds, not defaultCount; an empty line gives
        // one empty entry.
        return savetext::split(EncryptDecrypt(contents.lines[static_cast<std::size_t>(line)]), ',');
    }
    return zeros(defaultCount);
}

void SaveLoad::SaveSkins(const std::vector<std::string>& skininfo) {
    SaveList(SaveLine::SkinMarks, skininfo);
}

void SaveLoad::SaveWeapons(const std::vector<std::string>& weaponinfo) {
    SaveList(SaveLine::WeaponMarks, weaponinfo);
}

void SaveLoad::SaveEffects(const std::vector<std::string>& effectinfo) {
    SaveList(SaveLine::EffectMarks, effectinfo);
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

std::vector<std::string> SaveLoad::DefaultLines() {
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
    for (auto& text : defaults) {
        text = EncryptDecrypt(text);
    }
    return defaults;
}

bool SaveLoad::IsWhole(const std::vector<std::string>& lines, std::string* why) {
    const auto fail = [why](const std::string& what) {
        if (why) {
            *why = what;
        }
        return false;
    };
    if (lines.empty()) {
        return fail("it is empty");
    }
    if (lines.size() != static_cast<std::size_t>(SaveLine::Count) &&
        lines.size() != static_cast<std::size_t>(SaveLine::LowDetail) + 1) {
        return fail("it has " + std::to_string(lines.size()) + " lines, not " +
                    std::to_string(SaveLine::Count));
    }
    const int listLengths[] = {0, kSkinCount, kWeaponCount, kEffectCount};
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string text = EncryptDecrypt(lines[i]);
        const std::string line = "line " + std::to_string(i);
        if (i < std::size(listLengths) && listLengths[i] > 0) {
            const std::vector<std::string> entries = savetext::split(text, ',');
            if (entries.size() != static_cast<std::size_t>(listLengths[i])) {
                return fail(line + " has " + std::to_string(entries.size()) + " entries, not " +
                            std::to_string(listLengths[i]));
            }
            for (std::size_t k = 0; k < entries.size(); ++k) {
                if (!savetext::parseInt(entries[k])) {
                    return fail(line + " entry " + std::to_string(k) + " is not a number");
                }
            }
        } else if (!savetext::parseInt(text)) {
            return fail(line + " is not a number");
        }
    }
    return true;
}

void SaveLoad::SetDefault() {
    // A run that does not save leaves the file to the run that does.
    if (!folder_ || !folder_->saving()) {
        return;
    }
    const FileText read = readFileCapped(folder_->resolve(kFile), DataFolder::kReadCap);
    std::string why;
    switch (read.fault) {
    case FileText::Fault::None:
        if (IsWhole(DataFolder::splitLines(*read.text), &why)) {
            return;
        }
        break;
    case FileText::Fault::Missing:
        // The defaults in one step; a failed write leaves no empty file behind.
        Write(DefaultLines(), nullptr);
        return;
    case FileText::Fault::Unreadable:
        // There, but out of reach (permission, a disk error): never written over.
        Report("cannot read " + folder_->resolve(kFile).string() + " (" + read.error + ")");
        return;
    case FileText::Fault::NotRegular:
    case FileText::Fault::TooLarge:
        why = read.error;
        break;
    }
    Mend(why);
}

void SaveLoad::Mend(const std::string& why) {
    std::string aside = kDamaged;
    for (int n = 2; n <= kDamagedKept && folder_->exists(aside); ++n) {
        aside = kDamaged + "-" + std::to_string(n);
    }
    // Kept aside as a second name of the damaged file, so it stays where it is until the
    // replacement is written in its place; what cannot be linked (a folder) is moved.
    std::string error;
    if (!folder_->keepCopy(kFile, aside) && !folder_->rename(kFile, aside, &error)) {
        // What cannot be kept aside is not replaced either.
        Report(error);
        return;
    }
    const std::string file = folder_->resolve(kFile).string();
    const std::string said = "save file: " + file + " was damaged (" + why + "); it was moved to " +
                             folder_->resolve(aside).string();
    const FileText backup = readFileCapped(folder_->resolve(kBackup), DataFolder::kReadCap);
    std::vector<std::string> lines;
    if (backup.text && IsWhole(lines = DataFolder::splitLines(*backup.text))) {
        Write(lines, nullptr);
        if (log_) {
            log_->warn(said + " and the last good save restored from " +
                       folder_->resolve(kBackup).string());
        }
        return;
    }
    Write(DefaultLines(), nullptr);
    if (log_) {
        log_->warn(said + "; with no whole backup, progress starts over");
    }
}

// XOR with the same key undoes itself, so one method serves both directions. Only the low half
// 0x4E2D takes part: "0" is 0x0030 and becomes 0x4E1D, which XORs back to 0x0030. Working on
// UTF-16 units and storing UTF-8 makes each stored digit three bytes long.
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
