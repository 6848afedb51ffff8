// Every test process gets its own persistent data folder, so no test writes outside a temporary folder
// even when it does not set one up itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

#include "engine/Application.h"

namespace {

class DataFolderEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        folder = std::filesystem::temp_directory_path() / ("ironcamp-tests-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        engine::Application::persistentDataPath = folder.string();
    }
    void TearDown() override {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }

private:
    std::filesystem::path folder;
};

[[maybe_unused]] const auto* const environment = ::testing::AddGlobalTestEnvironment(new DataFolderEnvironment);

} // namespace
