#include "SaveFileFixture.hpp"
#include "meta/SaveText.hpp"

#include <climits>
#include <fstream>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;

using SaveFile = SaveFileTest;

TEST_F(SaveFile, FreshInstallGetsTheThirteenDefaultLines) {
    ASSERT_FALSE(std::filesystem::exists(savePath()));
    SaveLoad::SetDefault();
    EXPECT_EQ(plainLines(), defaultLines());
    EXPECT_EQ(SaveLoad::LoadInt(4), 1);
    EXPECT_EQ(SaveLoad::LoadInt(0), 0);
    // Every line, the last included, ends in a line feed, and nothing else breaks a line.
    const std::string raw = rawText(savePath());
    EXPECT_EQ(std::count(raw.begin(), raw.end(), '\n'), 13);
    EXPECT_EQ(raw.find('\r'), std::string::npos);
    EXPECT_EQ(raw.back(), '\n');
    EXPECT_EQ(SaveLoad::LoadSkins(), std::vector<std::string>(28, "0"));
    EXPECT_EQ(SaveLoad::LoadWeapons(), std::vector<std::string>(16, "0"));
    EXPECT_EQ(SaveLoad::LoadEffects(), std::vector<std::string>(14, "0"));
}

TEST_F(SaveFile, ScramblingTwiceGivesBackTheTextWithTheSameUnitCount) {
    // Plain digits, other scripts, a surrogate pair and a character that scrambles to a lone
    // surrogate: all must survive the trip.
    const std::string texts[] = {"",
                                 "0",
                                 "-2147483648",
                                 "0,1,2,0,27",
                                 "abc",
                                 " 42",
                                 "h\xC3\xA9llo",
                                 "\xE6\x97\xA5\xE6\x9C\xAC",
                                 "\xF0\x9F\x98\x80",
                                 "\xE9\x98\xAD"};
    for (const std::string& text : texts) {
        const std::string scrambled = SaveLoad::EncryptDecrypt(text);
        EXPECT_EQ(SaveLoad::EncryptDecrypt(scrambled), text) << text;
        // Scrambling works on UTF-16 units one for one, so the count must hold even where the
        // UTF-8 byte length changes.
        EXPECT_EQ(savetext::toUtf16(scrambled).size(), savetext::toUtf16(text).size()) << text;
        // An empty text has no unit to change and stays equal to itself.
        if (!text.empty()) {
            EXPECT_NE(scrambled, text);
        }
    }
}

// The file is split at line feeds, so a digit, minus or comma that scrambled to a line break would
// tear its line in two and shift the lines after it. A surrogate on its own is not a valid
// character in UTF-8. The test covers the characters that number and list lines are made of, so a
// new key must pass it.
TEST(SaveKey, NoStoredCharacterScramblesToALineBreakOrASurrogate) {
    for (char c : std::string("0123456789-,")) {
        const unsigned unit =
            (static_cast<unsigned>(c) ^ static_cast<unsigned>(SaveLoad::key)) & 0xFFFFu;
        EXPECT_NE(unit, 0x0Au) << c;
        EXPECT_NE(unit, 0x0Du) << c;
        EXPECT_FALSE(unit >= 0xD800u && unit <= 0xDFFFu) << c;
    }
}

TEST_F(SaveFile, SaveReplacesOneLineAndLeavesTheOthers) {
    SaveLoad::SetDefault();
    const std::vector<std::string> before = storedLines();
    SaveLoad::Save(5, "0");
    EXPECT_EQ(SaveLoad::LoadInt(5), 0);
    const std::vector<std::string> after = storedLines();
    ASSERT_EQ(after.size(), 13u);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (i != 5) {
            EXPECT_EQ(after[i], before[i]) << "line " << i;
        }
    }

    // The largest and smallest int must come back unchanged, along with a plain and a negative
    // value.
    const std::pair<int, int> roundTrips[] = {{0, 250}, {10, -7}, {11, INT_MAX}, {12, INT_MIN}};
    for (auto [line, value] : roundTrips) {
        SaveLoad::Save(line, std::to_string(value));
        EXPECT_EQ(SaveLoad::LoadInt(line), value) << "line " << line;
    }
    EXPECT_EQ(storedLines().size(), 13u);
}

TEST_F(SaveFile, IntegerLinesReadLenientlyAndAnythingElseAsZero) {
    // Spaces and tabs around a number and a leading plus are accepted, but the whole text must be
    // one number: "12abc" gives 0, not 12. A number outside int gives 0 as well, so 2147483648 is
    // refused while -2147483648, the smallest int, is read.
    const std::pair<std::string, int> cases[] = {
        {"abc", 0},
        {" 42", 42},
        {"42 ", 42},
        {"\t9\t", 9},
        {"+7", 7},
        {"-0", 0},
        {"-15", -15},
        {"4 2", 0},
        {"", 0},
        {"12abc", 0},
        {"--3", 0},
        {"2147483648", 0},
        {"-2147483648", INT_MIN},
        {"1.5", 0},
    };
    for (const auto& [text, expected] : cases) {
        std::vector<std::string> lines = defaultLines();
        lines[0] = text;
        writePlain(lines);
        EXPECT_EQ(SaveLoad::LoadInt(0), expected) << '"' << text << '"';
    }
    SaveLoad::SetDefault();
    // The lines run from 0 to 12, and a number on either side of that reads as 0 instead of
    // failing.
    EXPECT_EQ(SaveLoad::LoadInt(13), 0);
    EXPECT_EQ(SaveLoad::LoadInt(-1), 0);
}

TEST_F(SaveFile, SkinsLineOfAnotherLengthIsSetAsideAndTheDefaultsTakeItsPlace) {
    // With no backup to fall back on (the file was never saved by the game).
    for (int entries : {27, 29, 1}) {
        std::vector<std::string> lines = defaultLines();
        lines[0] = "500";
        lines[1] = zeros(entries);
        lines[11] = "4";
        writePlain(lines);
        const std::string damaged = rawText(savePath());
        std::filesystem::remove(dir() / "data.qv.damaged");
        SaveLoad::SetDefault();
        EXPECT_EQ(plainLines(), defaultLines()) << entries << " skins";
        EXPECT_EQ(SaveLoad::LoadInt(0), 0);
        EXPECT_EQ(rawText(dir() / "data.qv.damaged"), damaged) << "nothing is destroyed";
    }

    // Exactly 28 entries, whatever numbers they hold: left alone.
    std::vector<std::string> kept = defaultLines();
    kept[0] = "500";
    kept[1] = "0,1,0,3,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,27";
    writePlain(kept);
    const std::string before = rawText(savePath());
    SaveLoad::SetDefault();
    EXPECT_EQ(rawText(savePath()), before);
    EXPECT_EQ(SaveLoad::LoadInt(0), 500);
}

TEST_F(SaveFile, ShortFileIsBroughtToTheFullLayoutBeforeAWrite) {
    writePlain({"10", zeros(28)});
    EXPECT_EQ(SaveLoad::LoadWeapons(), std::vector<std::string>(17, "0"));
    EXPECT_EQ(SaveLoad::LoadEffects(), std::vector<std::string>(14, "0"));
    EXPECT_EQ(SaveLoad::LoadSkins().size(), 28u);
    EXPECT_EQ(SaveLoad::LoadInt(12), 0);

    // The missing lines come at their defaults and the value lands at its own line.
    SaveLoad::SaveWeapons({"0", "1", "2"});
    std::vector<std::string> expected = defaultLines();
    expected[0] = "10";
    expected[2] = "0,1,2";
    EXPECT_EQ(plainLines(), expected);

    writePlain({"10", zeros(28)});
    SaveLoad::Save(12, "3");
    expected = defaultLines();
    expected[0] = "10";
    expected[12] = "3";
    EXPECT_EQ(plainLines(), expected);
    EXPECT_EQ(SaveLoad::LoadInt(12), 3);

    // The low-detail line, past the table, follows the thirteen.
    writePlain({"10"});
    SaveLoad::Save(SaveLoadSystem::SaveLine::LowDetail, "1");
    EXPECT_EQ(plainLines().size(), 14u);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLoadSystem::SaveLine::LowDetail), 1);
    EXPECT_EQ(SaveLoad::LoadInt(0), 10);

    // On a complete file the given entries are stored as they are, empty ones included.
    writePlain(defaultLines());
    SaveLoad::SaveEffects({"0", "", "2"});
    EXPECT_EQ(SaveLoad::LoadEffects(), (std::vector<std::string>{"0", "", "2"}));
    EXPECT_EQ(plainLines()[3], "0,,2");
}

TEST_F(SaveFile, AccessWithoutAFileCreatesAnEmptyOne) {
    EXPECT_EQ(SaveLoad::LoadInt(0), 0);
    ASSERT_TRUE(std::filesystem::exists(savePath()));
    EXPECT_EQ(std::filesystem::file_size(savePath()), 0u);
    SaveLoad::Save(0, "7");
    std::vector<std::string> expected = defaultLines();
    expected[0] = "7";
    EXPECT_EQ(plainLines(), expected);
}

TEST_F(SaveFile, InterruptedWriteLeavesTheOldFileWholeAndSaysSoOnce) {
    SaveLoad::SetDefault();
    SaveLoad::Save(0, "120");
    const std::string before = rawText(savePath());

    // The write now fails before the new file takes the old one's place, so what was on disk must
    // stay readable. Three saves in a row fail the same way and share one log line.
    engine().dataFolder().failWritesBeforeRename(true);
    SaveLoad::Save(0, "999");
    SaveLoad::SaveSkins(std::vector<std::string>(28, "5"));
    SaveLoad::Save(11, "3");
    EXPECT_EQ(rawText(savePath()), before);
    EXPECT_EQ(SaveLoad::LoadInt(0), 120);
    EXPECT_EQ(plainLines().size(), 13u);
    EXPECT_EQ(logLinesWith("save file"), 1);

    // A mend that cannot be written keeps the old file too, rather than emptying it.
    engine().dataFolder().failWritesBeforeRename(false);
    writePlain({"77", zeros(27)});
    engine().dataFolder().failWritesBeforeRename(true);
    const std::string broken = rawText(savePath());
    SaveLoad::SetDefault();
    EXPECT_EQ(rawText(savePath()), broken);

    // Once it can, the backup comes back: the file the last write that went through (the
    // 120 coins) replaced, the defaults; the writes that failed kept no backup either.
    engine().dataFolder().failWritesBeforeRename(false);
    SaveLoad::SetDefault();
    EXPECT_EQ(plainLines(), defaultLines());
}

TEST_F(SaveFile, AdditionsStopAtTheLargestAndSmallestValueInsteadOfWrapping) {
    SaveLoad::SetDefault();
    struct Case {
        std::string stored;
        int amount;
        int expected;
    };
    // Sums that leave the int range are held at its edge: 2000000000 + 500000000 would be
    // 2500000000 and gives 2147483647, and -2147483600 - 50 would pass the minimum by 2. The
    // 2147483646 + 1 case reaches the largest value exactly, and adding -50 to the largest must
    // still move down from it.
    const Case cases[] = {
        {"41", 1, 42},
        {"2147483646", 1, INT_MAX},
        {"2147483647", 1, INT_MAX},
        {"2147483647", INT_MAX, INT_MAX},
        {"2000000000", 500000000, INT_MAX},
        {"-2147483648", -1, INT_MIN},
        {"-2147483600", -50, INT_MIN},
        {"2147483647", -50, INT_MAX - 50},
        // A line that does not parse (a number past the range included) counts from 0.
        {"99999999999", 3, 3},
    };
    for (const Case& c : cases) {
        SaveLoad::Save(10, c.stored);
        // The value returned and the value stored must agree, so both are compared.
        EXPECT_EQ(SaveLoad::AddToInt(10, c.amount), c.expected) << c.stored << " + " << c.amount;
        EXPECT_EQ(SaveLoad::LoadInt(10), c.expected) << c.stored << " + " << c.amount;
    }
    EXPECT_EQ(plainLines().size(), 13u);
}

TEST_F(SaveFile, EachFailureAfterASuccessOrAnotherFailureGetsItsLine) {
    SaveLoad::SetDefault();
    engine().log().clearCaptured();
    const auto failWrites = [&](bool fail) { engine().dataFolder().failWritesBeforeRename(fail); };

    SaveLoad::Save(0, "1"); // success
    failWrites(true);
    SaveLoad::Save(0, "2"); // failure: said
    SaveLoad::Save(0, "3"); // the same failure again: quiet
    EXPECT_EQ(logLinesWith("save file"), 1);
    failWrites(false);
    SaveLoad::Save(0, "4"); // success
    failWrites(true);
    SaveLoad::Save(0, "5"); // failure after a success: said again
    EXPECT_EQ(logLinesWith("save file"), 2);

    // Another failure gets its line too, without a success between; the first one again,
    // still without a success, does not.
    // (A folder where the file should be cannot be replaced.)
    failWrites(false);
    std::filesystem::remove(savePath());
    std::filesystem::create_directories(savePath() / "in-the-way");
    SaveLoad::Save(0, "6");
    EXPECT_EQ(logLinesWith("is a folder"), 1);
    const int said = logLinesWith("save file");
    std::filesystem::remove_all(savePath());
    failWrites(true);
    SaveLoad::Save(0, "7");
    EXPECT_EQ(logLinesWith("save file"), said);
}

TEST_F(SaveFile, ChosenItemOutsideItsListReadsAsItemZero) {
    SaveLoad::SetDefault();
    // The list has 28 items, so 27 is the last valid index and 28 the first refused one.
    const std::pair<std::string, std::size_t> cases[] = {{"0", 0},  {"27", 27}, {"28", 0},
                                                         {"40", 0}, {"-3", 0},  {"abc", 0}};
    for (const auto& [stored, expected] : cases) {
        SaveLoad::Save(7, stored);
        EXPECT_EQ(SaveLoad::LoadIndex(7, 28), expected) << stored;
    }
    // 28, 40 and -3 are out of range and must be logged. "abc" already reads as 0, a valid index,
    // so the test does not insist on a fourth line.
    EXPECT_GE(logLinesWith("line 7"), 3);
    SaveLoad::Save(8, "3");
    // With a list size of 0 no index is valid, yet the answer is still 0.
    EXPECT_EQ(SaveLoad::LoadIndex(8, 0), 0u);
}

TEST_F(SaveFile, UnwritableFolderIsReportedOncePerProblemAndTheGameGoesOn) {
    // A folder below a plain file can never be made, whoever runs the test.
    const auto blocker = dir() / "blocker";
    std::ofstream(blocker).close();
    startEngine(blocker / "data");
    engine().log().clearCaptured();

    SaveLoad::SetDefault();
    SaveLoad::Save(0, "5");
    SaveLoad::SaveSkins(std::vector<std::string>(28, "0"));
    EXPECT_EQ(SaveLoad::LoadInt(0), 0);
    EXPECT_EQ(SaveLoad::LoadSkins().size(), 28u);
    EXPECT_EQ(SaveLoad::LoadWeapons().size(), 17u);
    // The file cannot be made, nor the temporary file of a write: a line each, once.
    EXPECT_EQ(logLinesWith("save file: cannot create"), 2);
    EXPECT_EQ(engine().log().captured().size(), 2u);
}

TEST_F(SaveFile, LetsGoOfTheFolderWhenItsEngineEnds) {
    EXPECT_TRUE(SaveLoad::IsUsing(engine().dataFolder()));
    {
        // A second engine takes over; the first one's end must not undo that.
        Engine::Options options;
        options.dataFolder = DataFolder(dir() / "other");
        Engine other(std::move(options));
        SaveLoad::UseFolder(other);
        EXPECT_TRUE(SaveLoad::IsUsing(other.dataFolder()));
        // Ends the fixture's first engine while SaveLoad is using the other one, then moves
        // SaveLoad to a new engine. When the other engine ends at the closing brace, it must not
        // take the folder away from its successor.
        startEngine(dir());
        EXPECT_TRUE(SaveLoad::IsUsing(engine().dataFolder()));
    }
    EXPECT_TRUE(SaveLoad::IsUsing(engine().dataFolder()));
    startEngine(dir());
    EXPECT_TRUE(SaveLoad::HasFolder());
    // Ending the engine that is in use must leave SaveLoad with no folder at all. SetUp then gives
    // the fixture a live engine again.
    TearDown();
    EXPECT_FALSE(SaveLoad::HasFolder());
    SetUp();
}

} // namespace
} // namespace throng::testing
