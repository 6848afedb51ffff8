// A fresh persistent data folder for one test, removed afterwards; the log buffer starts empty.
#pragma once
#include <atomic>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Application.h"
#include "engine/Log.h"

// The constructor redirects the global data path to a new folder, and the destructor restores the
// previous path before deleting it.
class TempDataDir {
public:
    TempDataDir() {
        static std::atomic<int> counter{0};
        // Process id plus counter keeps parallel processes and successive instances apart.
        path = std::filesystem::temp_directory_path() /
               ("ironcamp-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        // Clears leftovers from an earlier process with the same id.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
        previous = engine::Application::persistentDataPath;
        engine::Application::persistentDataPath = path.string();
        engine::Log::ClearBuffer();
    }
    ~TempDataDir() {
        engine::Application::persistentDataPath = previous;
        // With an error code, failed removal does not throw from the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    TempDataDir(const TempDataDir&) = delete;
    TempDataDir& operator=(const TempDataDir&) = delete;

    std::filesystem::path path;

private:
    std::string previous;
};
