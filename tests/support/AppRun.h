// Runs the real program as a player or a script would, and collects its exit status and output.
#pragma once
#include <array>
#include <cstdio>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

struct AppRun {
    int status;
    std::string output;
};

// Runs a whole shell command line (with its own environment settings).
inline AppRun RunShell(const std::string& command) {
    AppRun r{-1, {}};
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (!pipe) return r;
    std::array<char, 4096> buf{};
    while (fgets(buf.data(), buf.size(), pipe)) r.output += buf.data();
    int status = pclose(pipe);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

inline AppRun RunApp(const std::string& args) {
    return RunShell(std::string(IRONCAMP_TEST_APP) + " " + args);
}

// A fresh, empty folder name under the temporary directory, unique to this process.
inline std::string TempDir(const char* name) {
    auto dir = std::filesystem::temp_directory_path() / (std::string("ironcamp-test-") + name + "-" +
                                                          std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    return dir.string();
}
