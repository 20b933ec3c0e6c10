// Each system call of a save write failing in turn, as a full disk or a pulled card makes it
// fail: the file is always the old one or the new one, whole, with no temporary file left
// (only the backup of the last whole file beside it), and the game says so in one log line and
// plays on.
#include "SaveFileFixture.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace throng::testing {
namespace {

using SaveLoadSystem::SaveLoad;
using Step = DataFolder::WriteStep;

struct Fault {
    const char* label;
    Step step;
    int error;
    // The write has replaced the file by the time the step fails.
    bool replaced;
};

void PrintTo(const Fault& f, std::ostream* os) {
    *os << f.label;
}

class SaveFault : public SaveFileTest, public ::testing::WithParamInterface<Fault> {
  protected:
    std::vector<std::string> folderEntries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(dir())) {
            names.push_back(entry.path().filename().string());
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_P(SaveFault, LeavesTheOldOrTheNewWholeFileAndNothingElse) {
    const Fault& fault = GetParam();
    SaveLoad::SetDefault();
    SaveLoad::Save(SaveLoadSystem::SaveLine::Coins, "120");
    const std::string before = rawText(savePath());

    engine().dataFolder().failWritesAt(fault.step, fault.error);
    SaveLoad::Save(SaveLoadSystem::SaveLine::Coins, "345");
    SaveLoad::AddToInt(SaveLoadSystem::SaveLine::Wins, 1);
    SaveLoad::SaveSkins(std::vector<std::string>(28, "0"));

    const std::vector<std::string> saveAndBackup{"data.qv", "data.qv.backup"};
    const std::string after = rawText(savePath());
    EXPECT_EQ(folderEntries(), saveAndBackup) << "no temporary file stays";
    EXPECT_EQ(plainLines().size(), 13u);
    if (fault.replaced) {
        EXPECT_EQ(SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Coins), 345);
        EXPECT_EQ(SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Wins), 1);
        EXPECT_EQ(logLinesWith("save file"), 0);
    } else {
        EXPECT_EQ(after, before) << "the old file, byte for byte";
        EXPECT_EQ(logLinesWith("save file"), 1) << "one line while the trouble lasts";
        EXPECT_EQ(logLinesWith(std::strerror(fault.error)), 1);
    }

    // Once the disk recovers, the next save goes through and nothing was lost on the way.
    engine().dataFolder().failWritesAt(std::nullopt);
    SaveLoad::AddToInt(SaveLoadSystem::SaveLine::Coins, 5);
    EXPECT_EQ(SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Coins), fault.replaced ? 350 : 125);
    EXPECT_EQ(folderEntries(), saveAndBackup);

    // A mend that meets the fault keeps the broken file rather than emptying it, and a copy of
    // it set aside either way; one that goes through puts back the last whole file, the one
    // before the last addition.
    writePlain({"77", zeros(27)});
    const std::string broken = rawText(savePath());
    engine().dataFolder().failWritesAt(fault.step, fault.error);
    SaveLoad::SetDefault();
    if (fault.replaced) {
        EXPECT_EQ(SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Coins), 345);
        EXPECT_EQ(SaveLoad::LoadInt(SaveLoadSystem::SaveLine::Wins), 1);
    } else {
        EXPECT_EQ(rawText(savePath()), broken);
    }
    EXPECT_EQ(rawText(dir() / "data.qv.damaged"), broken);
    EXPECT_EQ(folderEntries(),
              (std::vector<std::string>{"data.qv", "data.qv.backup", "data.qv.damaged"}));
}

INSTANTIATE_TEST_SUITE_P(
    Steps, SaveFault,
    ::testing::Values(Fault{"OpenNoSpace", Step::Open, ENOSPC, false},
                      Fault{"OpenNoPermission", Step::Open, EACCES, false},
                      Fault{"WriteHalfThenNoSpace", Step::Write, ENOSPC, false},
                      Fault{"WriteIoError", Step::Write, EIO, false},
                      Fault{"FlushIoError", Step::Flush, EIO, false},
                      Fault{"RenameReadOnly", Step::Rename, EROFS, false},
                      Fault{"RenameIoError", Step::Rename, EIO, false},
                      Fault{"FolderSyncIoError", Step::FolderSync, EIO, true}),
    [](const ::testing::TestParamInfo<Fault>& info) { return info.param.label; });

} // namespace
} // namespace throng::testing
