/*
 * Reads, writes, lists and moves files, reporting failure through return values and, for several
 * operations, the log. Operations that read or change the disk contents first ask Allowed, which
 * runs an optional fault hook; the existence checks and the listing do not. Whole-file writes go
 * to a temporary file that is synced and then renamed over the target, so a failure before the
 * rename leaves the old file as it was. The two hooks are the only shared state, guarded by one
 * mutex.
 */
#include "engine/FileSystem.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/Log.h"

namespace engine {
namespace fs = std::filesystem;

namespace {
std::mutex hooksMutex;
std::function<bool(const fs::path&)> beforeRename;
std::function<bool(FileSystem::Op, const fs::path&)> faultHook;

// False when a test has made this operation fail.
bool Allowed(FileSystem::Op op, const fs::path& p) {
    // The hook is copied under the lock and called outside it, so it can itself set a hook without
    // deadlock, and replacing it does not disturb a call in progress.
    std::function<bool(FileSystem::Op, const fs::path&)> hook;
    {
        std::lock_guard lock(hooksMutex);
        hook = faultHook;
    }
    return !hook || hook(op, p);
}
} // namespace

void FileSystem::SetBeforeRenameHook(std::function<bool(const fs::path&)> hook) {
    std::lock_guard lock(hooksMutex);
    beforeRename = std::move(hook);
}

void FileSystem::SetFaultHook(std::function<bool(Op, const fs::path&)> hook) {
    std::lock_guard lock(hooksMutex);
    faultHook = std::move(hook);
}

bool FileSystem::EntryExists(const fs::path& p) {
    std::error_code ec;
    const auto status = fs::symlink_status(p, ec);
    // An error other than "not there" counts as existing: a path behind a folder without search
    // permission gives true. Links are not followed, so a dangling link exists here, while Exists
    // gives false for it.
    if (ec) return ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory;
    return status.type() != fs::file_type::not_found;
}

bool FileSystem::Exists(const fs::path& p) {
    std::error_code ec;
    return fs::exists(p, ec);
}

bool FileSystem::CreateDirectory(const fs::path& p) {
    std::error_code ec;
    if (!Allowed(Op::CreateDirectory, p)) return false;
    fs::create_directories(p, ec);
    // The final state decides, not the result of the creation, so a folder that was already there
    // is a success.
    if (fs::is_directory(p, ec)) return true;
    Log::Error("FileSystem -> CreateDirectory -> cannot create " + p.string());
    return false;
}

std::vector<FileEntry> FileSystem::ListFiles(const fs::path& dir) {
    std::vector<FileEntry> out;
    std::error_code ec;
    // A folder that cannot be opened gives an empty list. An error on one entry is overwritten by
    // the increment, so only a failing increment ends the listing early, with the entries found so
    // far.
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        out.push_back({it->path(), it->last_write_time(ec)});
    }
    return out;
}

std::optional<std::string> FileSystem::ReadAllText(const fs::path& p, std::size_t maxBytes, std::string* why) {
    auto fail = [&](const std::string& what) -> std::optional<std::string> {
        if (why) *why = what;
        return std::nullopt;
    };
    if (!Allowed(Op::Read, p)) return fail("cannot be read (input/output error)");
    const int fd = ::open(p.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(std::string("cannot be opened: ") + std::strerror(errno));
    struct stat st {};
    // Opening a folder read-only succeeds, so it has to be caught here to get a clear message. If
    // fstat fails, st stays zeroed and neither the folder test nor the reserve below applies.
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        return fail("is a folder, not a file");
    }
    std::string text;
    // Only a hint to avoid regrowth: the file can change size while it is read, so the limit is
    // enforced in the loop.
    if (S_ISREG(st.st_mode) && static_cast<std::size_t>(st.st_size) <= maxBytes)
        text.reserve(static_cast<std::size_t>(st.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is taken before close, which may change errno.
            const std::string error = std::strerror(errno);
            ::close(fd);
            return fail("cannot be read: " + error);
        }
        if (n == 0) break;
        // Checked before appending, so text never exceeds maxBytes, and a file of exactly that
        // size passes. With a limit of 100000, reads of 65536 and 34464 bytes fit; one more byte
        // fails.
        if (text.size() + static_cast<std::size_t>(n) > maxBytes) {
            ::close(fd);
            return fail("is larger than " + std::to_string(maxBytes) + " bytes");
        }
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool FileSystem::WriteAllText(const fs::path& p, const std::string& text, bool syncFolder) {
    std::error_code ec;
    if (p.has_parent_path()) fs::create_directories(p.parent_path(), ec);
    fs::path tmp = p;
    // The suffix is appended, so "a.json" becomes "a.json.tmp" in the same folder, which lets the
    // rename replace the target in one step.
    tmp += ".tmp";
    if (!Allowed(Op::WriteTemporary, tmp)) {
        Log::Error("FileSystem -> WriteAllText -> cannot write " + tmp.string());
        return false;
    }
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::Error("FileSystem -> WriteAllText -> cannot open " + tmp.string());
        return false;
    }
    const char* data = text.data();
    std::size_t left = text.size();
    bool ok = true;
    // write may accept only part of the data: if it takes 4 of 10 bytes, data moves on by 4 and 6
    // are left. Empty text skips the loop and yields an empty file.
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            ok = false;
            break;
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The data must reach the disk before the rename; otherwise a crash could leave the new name
    // on incomplete contents.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok) {
        std::function<bool(const fs::path&)> hook;
        {
            std::lock_guard lock(hooksMutex);
            hook = beforeRename;
        }
        // Both hooks run when the temporary file is complete and the target still untouched, so a
        // refusal takes the same clean-up path as a failed write.
        if ((hook && !hook(p)) || !Allowed(Op::Rename, p)) ok = false;
    }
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
    if (syncFolder && p.has_parent_path()) SyncFolder(p.parent_path());
    // Still true if the folder sync failed, since the new contents are already in place.
    return true;
}

// A rename is recorded in the folder, so the folder itself is synced. A caller writing several
// files can pass syncFolder as false and call this once afterwards.
bool FileSystem::SyncFolder(const fs::path& dir) {
    if (!Allowed(Op::SyncFolder, dir)) return false;
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd < 0) return false;
    const bool ok = ::fsync(dfd) == 0;
    ::close(dfd);
    return ok;
}

bool FileSystem::Delete(const fs::path& p) {
    std::error_code ec;
    if (!Allowed(Op::Delete, p)) return false;
    // Also false when there was nothing to delete; ec is dropped and nothing is logged.
    return fs::remove(p, ec);
}

bool FileSystem::Move(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!Allowed(Op::Move, from)) {
        Log::Error("FileSystem -> Move -> " + from.string() + " -> " + to.string() + ": input/output error");
        return false;
    }
    // Replaces an existing target file, and fails across file systems because rename does not
    // copy.
    fs::rename(from, to, ec);
    if (ec) Log::Error("FileSystem -> Move -> " + from.string() + " -> " + to.string() + ": " + ec.message());
    return !ec;
}

bool FileSystem::Copy(const fs::path& from, const fs::path& to) {
    std::error_code ec;
    if (!Allowed(Op::Copy, from)) {
        Log::Error("FileSystem -> Copy -> " + from.string() + " -> " + to.string() + ": input/output error");
        return false;
    }
    fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec);
    if (ec) Log::Error("FileSystem -> Copy -> " + from.string() + " -> " + to.string() + ": " + ec.message());
    return !ec;
}

} // namespace engine
