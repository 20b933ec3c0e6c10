// The last good save: every write keeps the whole file it replaces as "data.qv.backup", and a
// file found damaged at start-up is set aside and the backup put in its place, with one
// warning, so one bad line no longer costs all progress.
#include "SaveFileFixture.hpp"

#include <fstream>
#include <functional>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
namespace SaveLine = SaveLoadSystem::SaveLine;

// One way to break the save file. The function gets the stored lines and returns the full new
// text, so a case can change a value, drop lines or write bytes that are no lines at all.
struct Damage {
    // Also used as the test's name, so it may hold only letters, digits and underscores and must
    // be unique.
    const char* label;
    // The stored file after the damage (scrambled lines, as the game stores them).
    std::function<std::string(const std::vector<std::string>& stored)> text;
    // The reason as the game words it. The tests compare the whole warning, so it must match to
    // the letter.
    const char* why;
};

// GoogleTest picks this up by the argument's type and prints the label in place of the raw bytes
// of the struct.
void PrintTo(const Damage& d, std::ostream* os) {
    *os << d.label;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    // The last line gets its line end too.
    for (const auto& line : lines) {
        text += line + "\n";
    }
    return text;
}

class SaveBackup : public SaveFileTest, public ::testing::WithParamInterface<Damage> {
  protected:
    // A player's file after a few saves: 500 coins, then 4 wins; the backup holds the file of
    // the first save.
    void play() {
        // The order matters. The coins are saved before the wins, so the last write leaves a
        // backup with 500 coins and no wins, and the tests can tell the two files apart.
        SaveLoad::SetDefault();
        SaveLoad::Save(SaveLine::Coins, "500");
        SaveLoad::AddToInt(SaveLine::Wins, 4);
        // The log is emptied and the sink set only after the saves, so what is counted later comes
        // from the recovery alone.
        engine().log().clearCaptured();
        engine().log().setSink(
            [this](LogLevel level, std::string_view) { levels_.push_back(level); });
    }
    std::filesystem::path backupPath() const { return dir() / "data.qv.backup"; }
    std::filesystem::path asidePath() const { return dir() / "data.qv.damaged"; }
    std::vector<LogLevel> levels_;
};

TEST_P(SaveBackup, ADamagedFileIsSetAsideAndTheLastGoodSaveComesBack) {
    play();
    const std::string damaged = GetParam().text(storedLines());
    // Binary mode keeps the bytes as given, line ends included. The temporary stream closes at the
    // end of the statement, so the file is complete before SetDefault() reads it.
    std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << damaged;

    SaveLoad::SetDefault();
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Coins), 500) << "the backup: the file before the wins";
    // The 4 wins are the price of the recovery: the last write is lost and nothing older.
    EXPECT_EQ(SaveLoad::LoadInt(SaveLine::Wins), 0);
    EXPECT_EQ(plainLines().size(), 13u);
    EXPECT_EQ(rawText(asidePath()), damaged) << "nothing is destroyed";
    ASSERT_EQ(engine().log().captured().size(), 1u);
    EXPECT_EQ(engine().log().captured().front(),
              "save file: " + savePath().string() + " was damaged (" + GetParam().why +
                  "); it was moved to " + asidePath().string() +
                  " and the last good save restored from " + backupPath().string());
    EXPECT_EQ(levels_, std::vector<LogLevel>{LogLevel::Warning});

    // The next start finds the file whole and leaves it be.
    const std::string restored = rawText(savePath());
    // A restored file that was not whole would be moved and reported again here, giving a second
    // log line or other text.
    SaveLoad::SetDefault();
    EXPECT_EQ(rawText(savePath()), restored);
    EXPECT_EQ(engine().log().captured().size(), 1u);
}

TEST_P(SaveBackup, WithTheBackupDamagedTooTheDefaultsComeAndTheFileStaysAside) {
    play();
    const std::string damaged = GetParam().text(storedLines());
    std::ofstream(savePath(), std::ios::binary | std::ios::trunc) << damaged;
    // The backup gets the same damage, worked on its own lines, so neither file can be used.
    const std::string damagedBackup =
        GetParam().text(engine().dataFolder().readAllLines("data.qv.backup"));
    std::ofstream(backupPath(), std::ios::binary | std::ios::trunc) << damagedBackup;

    SaveLoad::SetDefault();
    EXPECT_EQ(plainLines(), defaultLines());
    EXPECT_EQ(rawText(asidePath()), damaged);
    // Two broken files still give one warning, with the reason taken from the main file.
    ASSERT_EQ(engine().log().captured().size(), 1u);
    EXPECT_EQ(engine().log().captured().front(),
              "save file: " + savePath().string() + " was damaged (" + GetParam().why +
                  "); it was moved to " + asidePath().string() +
                  "; with no whole backup, progress starts over");
    EXPECT_EQ(levels_, std::vector<LogLevel>{LogLevel::Warning});
}

// Builds the given number of zeros with commas between them, such as "0,0,0" for 3. There is no
// comma at the end, since that would count as one more, empty entry.
std::string zeroList(int count) {
    std::string text = "0";
    for (int i = 1; i < count; ++i) {
        text += ",0";
    }
    return text;
}

// Puts a plain line into its stored form. A plain line written as it stands would be read back as
// other characters, and the case would test a different fault.
std::string scrambled(const std::string& plain) {
    return SaveLoad::EncryptDecrypt(plain);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, SaveBackup,
    ::testing::Values(Damage{"SkinsLineCut",
                             [](std::vector<std::string> lines) {
                                 // Thirteen zeros and a trailing comma: the empty piece after the
                                 // last comma counts as an entry, which makes the 14 in the
                                 // message.
                                 lines[1] = scrambled("0,0,0,0,0,0,0,0,0,0,0,0,0,");
                                 return joined(lines);
                             },
                             "line 1 has 14 entries, not 28"},
                      Damage{"TwentySevenSkins",
                             [](std::vector<std::string> lines) {
                                 // One entry short, to show that the count must match exactly.
                                 lines[1] = scrambled(zeroList(27));
                                 return joined(lines);
                             },
                             "line 1 has 27 entries, not 28"},
                      Damage{"FiveLines",
                             [](std::vector<std::string> lines) {
                                 lines.resize(5);
                                 return joined(lines);
                             },
                             "it has 5 lines, not 13"},
                      Damage{"Empty", [](const std::vector<std::string>&) { return std::string(); },
                             "it is empty"},
                      Damage{"Garbage",
                             [](const std::vector<std::string>&) {
                                 // The length is given because the text holds zero bytes, at which
                                 // a plain C string would end. It makes four lines: the carriage
                                 // return with its line feed ends one, the next line feed the
                                 // second, the lone carriage return the third, and the added line
                                 // feed the fourth.
                                 return std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16) + "\n";
                             },
                             "it has 4 lines, not 13"},
                      Damage{"CoinsNotANumber",
                             [](std::vector<std::string> lines) {
                                 // The letter O stands in for the zeros. Reading only the leading
                                 // digit would give 5 coins, so the whole line has to be a number.
                                 lines[0] = scrambled("5OO");
                                 return joined(lines);
                             },
                             "line 0 is not a number"},
                      Damage{"MarkNotANumber",
                             [](std::vector<std::string> lines) {
                                 // Entries are counted from 0, so the fourth one is entry 3. The
                                 // line has its full 14 entries, which leaves the bad value as the
                                 // only fault.
                                 lines[3] = scrambled("0,0,0,x,0,0,0,0,0,0,0,0,0,0");
                                 return joined(lines);
                             },
                             "line 3 entry 3 is not a number"}),
    [](const ::testing::TestParamInfo<Damage>& info) { return info.param.label; });

using SaveFile = SaveFileTest;

TEST_F(SaveFile, FilesTheGameWritesAreWholeWithOrWithoutTheLowDetailLine) {
    SaveLoad::SetDefault();
    EXPECT_TRUE(SaveLoad::IsWhole(storedLines()));
    // The first write replaces no file, so there is nothing to back up.
    EXPECT_FALSE(std::filesystem::exists(dir() / "data.qv.backup")) << "nothing to keep yet";
    SaveLoad::Save(SaveLine::LowDetail, "1");
    EXPECT_TRUE(SaveLoad::IsWhole(storedLines()));
    // The low detail line is the fourteenth and was added by this save. The backup is the file
    // before it, with 13.
    EXPECT_EQ(engine().dataFolder().readAllLines("data.qv.backup").size(), 13u);
    const std::string before = rawText(savePath());
    SaveLoad::SetDefault();
    // A file of 14 lines is whole too, so SetDefault() must not trim or rewrite it.
    EXPECT_EQ(rawText(savePath()), before);
    // Each write keeps the file it replaces, whole.
    SaveLoad::AddToInt(SaveLine::PlayerGanks, 3);
    EXPECT_EQ(rawText(dir() / "data.qv.backup"), before);

    std::vector<std::string> fifteen = storedLines();
    // Copying the last line keeps each line readable, so only the count of 15 is wrong. The
    // message names 13 although 14 are accepted as well.
    fifteen.push_back(fifteen.back());
    std::string why;
    EXPECT_FALSE(SaveLoad::IsWhole(fifteen, &why));
    EXPECT_EQ(why, "it has 15 lines, not 13");
}

TEST_F(SaveFile, DamagedFilesAreKeptSideBySide) {
    SaveLoad::SetDefault();
    for (int i = 0; i < 3; ++i) {
        // A single line is far too short to be whole, so each round sets one more file aside. The
        // number in the text makes each damaged file a different one.
        writePlain({"damage " + std::to_string(i)});
        SaveLoad::SetDefault();
    }
    EXPECT_TRUE(std::filesystem::exists(dir() / "data.qv.damaged"));
    // Later files get a number, starting at 2, so that an earlier one is not overwritten.
    EXPECT_TRUE(std::filesystem::exists(dir() / "data.qv.damaged-2"));
    EXPECT_TRUE(std::filesystem::exists(dir() / "data.qv.damaged-3"));
    // No progress was saved after the defaults, so the recovery has to end on them.
    EXPECT_EQ(plainLines(), defaultLines());
}

} // namespace
} // namespace throng::testing
