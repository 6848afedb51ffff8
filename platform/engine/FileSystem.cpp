#include "engine/FileSystem.h"

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::function<bool(const fs::path&)> beforeRename;
}

void FileSystem::SetBeforeRenameHook(std::function<bool(const fs::path&)> hook) { beforeRename = std::move(hook); }

bool FileSystem::Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool FileSystem::CreateDirectory(const fs::path& p) {
    std::error_code ec;
    fs::create_directories(p, ec);
    if (fs::is_directory(p, ec)) return true;
    Log::Error("FileSystem -> CreateDirectory -> cannot create " + p.string());
    return false;
}

std::vector<FileEntry> FileSystem::ListFiles(const fs::path& dir) {
    std::vector<FileEntry> out;
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        out.push_back({it->path(), it->last_write_time(ec)});
    }
    return out;
}

std::optional<std::string> FileSystem::ReadAllText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool FileSystem::WriteAllText(const fs::path& p, const std::string& text) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("FileSystem -> WriteAllText -> cannot open " + tmp.string());
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    bool ok = true;
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && beforeRename && !beforeRename(p)) ok = false;
    if (!ok) {
        Log::Error("FileSystem -> WriteAllText -> writing " + p.string() + " failed; the old file is kept");
        fs::remove(tmp, ec);
        return false;
    }
    fs::rename(tmp, p, ec);
    if (ec) {
        Log::Error("FileSystem -> WriteAllText -> cannot replace " + p.string() + ": " + ec.message());
        fs::remove(tmp, ec);
        return false;
    }
    // Make the rename itself durable.
    if (p.has_parent_path()) {
        int dfd = ::open(p.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd >= 0) {
            ::fsync(dfd);
            ::close(dfd);
        }
    }
    return true;
}

bool FileSystem::Delete(const fs::path& p) {
    std::error_code ec;
    return fs::remove(p, ec);
}

bool FileSystem::Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::rename(from, to, ec);
    if (ec) Log::Error("FileSystem -> Move -> " + from.string() + " -> " + to.string() + ": " + ec.message());
    return !ec;
}

bool FileSystem::Copy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) Log::Error("FileSystem -> Copy -> " + from.string() + " -> " + to.string() + ": " + ec.message());
    return !ec;
}

} // namespace engine
