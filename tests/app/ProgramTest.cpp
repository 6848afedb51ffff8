#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <fstream>
#include <cstdlib>

#include <nlohmann/json.hpp>

namespace {

struct AppRun {
    int status;
    std::string output;
};

AppRun RunApp(const std::string& args) {
    std::string cmd = std::string(IRONCAMP_TEST_APP) + " " + args + " 2>&1";
    AppRun r{-1, {}};
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

std::string TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("ironcamp-test-") + name + "-" +
                                                          std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}

TEST(Program, HeadlessRunBuildsTheContextAndStartsOnce) {
    auto dir = TempDir("run");
    AppRun r = RunApp("--headless --frames 120 --data-dir " + dir);
    EXPECT_EQ(r.status, 0) << r.output;
    EXPECT_NE(r.output.find("context built"), std::string::npos) << r.output;
    std::size_t first = r.output.find("StartSignal dispatched");
    ASSERT_NE(first, std::string::npos) << r.output;
    EXPECT_EQ(r.output.find("StartSignal dispatched", first + 1), std::string::npos) << "dispatched once";
    EXPECT_NE(r.output.find("stopped after 120 frames"), std::string::npos);
    std::filesystem::remove_all(dir);
}

TEST(Program, BadArgumentsNameThemselvesAndExitTwo) {
    const std::pair<const char*, const char*> cases[] = {
        {"--bogus", "--bogus"},
        {"--headless --frames x", "--frames"},
        {"--headless --frames", "--frames"},
        {"--headless", "--frames N or --seconds S"},
    };
    for (auto& [args, named] : cases) {
        AppRun r = RunApp(args);
        EXPECT_EQ(r.status, 2) << args;
        EXPECT_NE(r.output.find(named), std::string::npos) << args << ": " << r.output;
    }
    EXPECT_EQ(RunApp("--help").status, 0);
    EXPECT_NE(RunApp("--version").output.find("ironcamp"), std::string::npos);
}

} // namespace

namespace {

// The first region played for real: walk to its attack point, fight the waves where the enemies come,
// then take the flag. The summary at exit tells the outcome.
TEST(Program, AScriptedRunWinsTheFirstRegion) {
    auto dir = TempDir("play");
    std::filesystem::create_directories(dir);
    const std::string script = dir + "/play.txt", state = dir + "/state.json";
    {
        std::ofstream out(script);
        out << "walk-to AttackPoint within 0.6 timeout 20\n"
               "wait 45\n"
               "walk-to Flag within 1 timeout 40\n"
               "wait 10\n"
               "quit\n";
    }
    AppRun r = RunApp("--headless --seconds 180 --seed 7 --data-dir " + dir + " --script " + script +
                      " --dump-state " + state);
    ASSERT_EQ(r.status, 0) << r.output;
    std::ifstream in(state);
    auto summary = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(summary.is_discarded());
    EXPECT_EQ(summary["regionsWon"], 1) << summary.dump(2);
    EXPECT_TRUE(summary["regions"][0]["won"]);
    EXPECT_EQ(summary["currentRegion"]["order"], 1);
    EXPECT_EQ(summary["enemiesAlive"], 0);
    EXPECT_FALSE(summary["hero"]["dead"]);
    EXPECT_TRUE(summary["openPopups"].empty());
    std::filesystem::remove_all(dir);
}

TEST(Program, AWindowedRunWritesAScreenshot) {
    if (std::system("command -v xvfb-run >/dev/null 2>&1") != 0) GTEST_SKIP() << "xvfb-run is not installed";
    auto dir = TempDir("shot");
    std::filesystem::create_directories(dir);
    const std::string shot = dir + "/shot.png";
    std::string cmd = "xvfb-run -a -s '-screen 0 1280x1024x24' " + std::string(IRONCAMP_TEST_APP) +
                      " --frames 60 --window 270x480 --data-dir " + dir + " --screenshot " + shot + " >/dev/null 2>&1";
    const int status = std::system(cmd.c_str());
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2) GTEST_SKIP() << "no window could be opened here";
    ASSERT_EQ(status, 0);
    std::ifstream png(shot, std::ios::binary);
    char magic[8] = {};
    png.read(magic, 8);
    EXPECT_EQ(std::string(magic + 1, 3), "PNG");
    EXPECT_GT(std::filesystem::file_size(shot), 2000u) << "more than a blank frame";
    std::filesystem::remove_all(dir);
}

} // namespace
