#pragma once
// The save file: everything that outlives a run (coins, owned and chosen cosmetics, the
// settings switches and the quest counters) as 13 scrambled text lines in "/data.qv".
//
// Line table (unscrambled defaults in brackets):
//   0 coins ["0"]                1 skin marks [28 x "0"]      2 weapon marks [16 x "0"]
//   3 effect marks [14 x "0"]    4 sound ["1"]   5 music ["1"]   6 vibration ["1"]
//   7 chosen skin ["0"]          8 chosen weapon ["0"]        9 chosen effect ["0"]
//  10 ganks by the player ["0"] 11 wins ["0"]                12 ads counter ["0"]
// and one more, written once its switch is first used (a file without it reads as "0"):
//  13 low detail
//
// Nothing is cached: every call reads the whole file, and every write rewrites it whole, so a
// value saved by one component is what the next read anywhere sees.
//
// A file is whole when it holds the 13 lines (or 14, with the low-detail line), each well
// formed: the three lists at their full lengths, every number parsing. Each write of a whole
// file first keeps it as "data.qv.backup" (a file of its own, written as the save is), so the
// last good save survives whatever later happens to the file; a file found not whole at start-up is
// moved aside ("data.qv.damaged") and the backup put in its place, or, with no whole backup, the
// defaults.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace throng {
class DataFolder;
class Engine;
class Log;
} // namespace throng

namespace SaveLoadSystem {

// The line numbers of the table above, for callers that name a line.
namespace SaveLine {
inline constexpr int Coins = 0;
inline constexpr int SkinMarks = 1;
inline constexpr int WeaponMarks = 2;
inline constexpr int EffectMarks = 3;
inline constexpr int Sound = 4;
inline constexpr int Music = 5;
inline constexpr int Vibration = 6;
inline constexpr int ChosenSkin = 7;
inline constexpr int ChosenWeapon = 8;
inline constexpr int ChosenEffect = 9;
inline constexpr int PlayerGanks = 10;
inline constexpr int Wins = 11;
inline constexpr int Ads = 12;
// How many lines a whole file holds.
inline constexpr int Count = 13;
// Past the whole file: saved by appending, read as 0 while absent.
inline constexpr int LowDetail = 13;
} // namespace SaveLine

class SaveLoad {
  public:
    // Scrambles every UTF-16 unit. Chosen so that no character the file stores (digits, "-",
    // ",") turns into a line break or a surrogate; the high half is cut off anyway.
    static constexpr std::int32_t key = 0x71A34E2D;

    static constexpr int kSkinCount = 28;
    static constexpr int kWeaponCount = 16;
    static constexpr int kEffectCount = 14;

    // The file lives in this engine's data folder and problems go to its log, until the engine
    // ends (or another engine takes over).
    static void UseFolder(throng::Engine& engine);
    // The same with a folder and log the caller keeps alive until ForgetFolder or the next
    // UseFolder. Without a folder, reads give the defaults and writes are dropped.
    static void UseFolder(const throng::DataFolder& folder, throng::Log* log);
    static void ForgetFolder();
    static bool HasFolder();
    static bool IsUsing(const throng::DataFolder& folder);

    static void Save(int saveline, const std::string& savethis);
    static int LoadInt(int loadline);
    // Adds `amount` to an integer line and saves it; the sum stops at the largest (or
    // smallest) value the line holds instead of wrapping, so a counter that got that far, by
    // play or by a hand-edited file, stays there. Gives the value saved.
    static int AddToInt(int saveline, int amount);

    static void SaveSkins(const std::vector<std::string>& skininfo);
    static void SaveWeapons(const std::vector<std::string>& weaponinfo);
    static void SaveEffects(const std::vector<std::string>& effectinfo);
    static std::vector<std::string> LoadSkins();
    static std::vector<std::string> LoadWeapons();
    static std::vector<std::string> LoadEffects();

    // Start-up check: no file gives the full default file; a file that is not whole is moved
    // aside and replaced by the whole backup, else by the defaults, with one log line.
    static void SetDefault();
    // True when `lines` (as stored, scrambled) make a whole file; else false with `why`.
    static bool IsWhole(const std::vector<std::string>& lines, std::string* why = nullptr);

    static std::string EncryptDecrypt(const std::string& textToEncrypt);

    // A chosen-item line (7, 8 or 9) as an index into a list of `listSize` items: a value
    // outside the list, as a damaged or hand-edited file may hold, reads as item 0.
    static std::size_t LoadIndex(int line, std::size_t listSize);

  private:
    struct Contents {
        std::vector<std::string> lines;
        // False when a file is there but could not be read: it must not be written over.
        bool readable = true;
    };
    static void EnsureFile();
    static Contents Read();
    // Brings a short file to the full layout (the missing lines at their defaults), so a value
    // is written at its own line; gives whether the file was whole before, to keep it.
    static bool FillLayout(std::vector<std::string>& lines);
    // `previous`: the whole file on disk, kept as the backup before it is replaced (none when
    // it was not whole).
    static void Write(const std::vector<std::string>& lines,
                      const std::vector<std::string>* previous);
    static std::vector<std::string> DefaultLines();
    // Moves a file that is not whole aside and restores the backup or the defaults.
    static void Mend(const std::string& why);
    static void SaveList(int line, const std::vector<std::string>& entries);
    static std::vector<std::string> LoadList(int line, int defaultCount);
    static void Report(const std::string& problem);
    static void Recovered(const std::string& problem);

    static const throng::DataFolder* folder_;
    static throng::Log* log_;
    // Problems logged since the file last worked.
    static std::vector<std::string> reported_;
    // The backup could not be kept at the last try (said once until it works again).
    static bool backupFailing_;
};

} // namespace SaveLoadSystem
