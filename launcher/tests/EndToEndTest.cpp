// The staged launcher as a user starts it: a process of its own that starts the staged host program
// Z9Main and ends when it ends.
#include <platform/Clock.h>
#include <platform/Process.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

class EndToEndTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string templ = (fs::temp_directory_path() / "launcher_e2e_XXXXXX").string();
        ASSERT_NE(::mkdtemp(templ.data()), nullptr);
        pictures = templ;
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(pictures, ec);
    }
    // Runs the staged launcher from another current folder; answers its exit code and how long it ran.
    std::pair<int, std::int64_t> RunLauncher(std::vector<std::string> environment) {
        environment.push_back("Q7_SPLASH_PICTURES=" + pictures.string());
        const std::int64_t start = platform::MonotonicMilliseconds();
        auto launcher = platform::Process::Start(Q7_STAGE_BIN "/VextralWorkbench", {}, pictures.string(),
                                                 nullptr, environment);
        EXPECT_NE(launcher, nullptr);
        if (!launcher) return {-1, 0};
        if (!launcher->Wait(60000)) {
            launcher->Kill();
            launcher->Wait();
            ADD_FAILURE() << "the launcher did not end";
        }
        return {launcher->ExitCode().value_or(-1), platform::MonotonicMilliseconds() - start};
    }
    std::size_t Pictures() const {
        std::size_t n = 0;
        for (const auto& e : fs::directory_iterator(pictures))
            n += e.path().extension() == ".png";
        return n;
    }

    fs::path pictures;
};

TEST_F(EndToEndTest, TheStagedLauncherStartsTheHostAndEndsWithIt) {
    // The host works for 1.5 s and then ends with a code of its own.
    const auto [code, ranMs] = RunLauncher({"Z9MAIN_EXIT_AFTER_MS=1500", "Z9MAIN_EXIT_CODE=5"});
    EXPECT_EQ(code, 0);
    EXPECT_GE(ranMs, 1500); // it waited for the host, which lived that long
    EXPECT_GE(Pictures(), 1u);
}

TEST_F(EndToEndTest, AHostWindowOfAnotherClassLeavesTheSplashUntilTheHostEnds) {
    const auto [code, ranMs] = RunLauncher({"Z9MAIN_EXIT_AFTER_MS=1500", "Z9MAIN_CLASS=Z6Main"});
    EXPECT_EQ(code, 0);
    EXPECT_GE(ranMs, 1500);
    // Shown all along: the loading line changed several times while the host ran.
    EXPECT_GE(Pictures(), 3u);
}

} // namespace
