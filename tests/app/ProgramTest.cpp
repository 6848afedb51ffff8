#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>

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
