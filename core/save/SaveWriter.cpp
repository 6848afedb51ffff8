/*
 * Submit leaves a copy of the record in a one-place slot and wakes the writer thread, whose Run
 * loop takes it, turns it into text and passes that to Commit. The mutex covers the slot, the
 * spare and the flags but is released during the write itself. Commit therefore uses lastGood,
 * backupHash and keepSaveFile without the lock, which works because Reset waits for an idle writer
 * before changing them.
 */
#include "core/save/SaveWriter.h"

#include <exception>
#include <functional>

#include "core/save/SaveSystem.h"
#include "core/save/SaveText.h"
#include "engine/Log.h"

namespace {
std::size_t Hash(const std::string& text) {
    return std::hash<std::string>{}(text);
}
} // namespace

// The thread is the class's last member, so the mutex, conditions and flags that Run uses already
// exist when it starts.
SaveWriter::SaveWriter() : thread([this] { Run(); }) {}

SaveWriter::~SaveWriter() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_all();
    // Run looks for a pending record before it leaves, so the join lasts until the final save has
    // been tried.
    thread.join();
}

void SaveWriter::Reset(std::optional<std::string> goodSaveText, std::optional<std::string> backupText,
                       bool keep) {
    Wait();
    std::lock_guard lock(mutex);
    lastGood = std::move(goodSaveText);
    backupHash = backupText ? std::optional<std::size_t>(Hash(*backupText)) : std::nullopt;
    keepSaveFile = keep;
}

void SaveWriter::Submit(const SaveInfo& record) {
    std::unique_ptr<SaveInfo> copy;
    {
        std::lock_guard lock(mutex);
        copy = std::move(spare);
    }
    // Outside the lock: the writer never sees this record until it is whole and pending.
    if (copy)
        *copy = record;
    else
        copy = std::make_unique<SaveInfo>(record);
    {
        std::lock_guard lock(mutex);
        if (pending && !spare) spare = std::move(pending); // superseded before the writer took it
        pending = std::move(copy);
    }
    wake.notify_one();
}

void SaveWriter::Wait() {
    std::unique_lock lock(mutex);
    idle.wait(lock, [this] { return !pending && !writing; });
}

bool SaveWriter::Idle() {
    std::lock_guard lock(mutex);
    return !pending && !writing;
}

void SaveWriter::Run() {
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || pending; });
        if (!pending) break; // stopping with nothing left to write
        auto record = std::move(pending);
        writing = true;
        lock.unlock();
        try {
            WriteSaveText(*record, writingText);
            Commit(writingText);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("SaveSystem -> Save -> the save could not be written: ") +
                               e.what());
        }
        lock.lock();
        // Two submits during one write may have filled the spare with a superseded record; this
        // one is then freed.
        if (!spare) spare = std::move(record);
        record.reset();
        writing = false;
        if (!pending) idle.notify_all();
    }
    idle.notify_all();
}

void SaveWriter::Commit(std::string& text) {
    if (keepSaveFile) {
        if (SaveSystem::Save(text, SaveSystem::BackupPath())) backupHash = Hash(text);
        return;
    }
    bool renamed = false; // a rename the folder's sync has to make durable
    if (lastGood) {
        const std::size_t hash = Hash(*lastGood);
        // Saving A, B, then C puts A in the backup as B is saved, and B as C is; a matching hash
        // skips the copy.
        if (backupHash != hash && SaveSystem::Save(*lastGood, SaveSystem::BackupPath(), false)) {
            backupHash = hash;
            renamed = true;
        }
    }
    const bool saved = SaveSystem::Save(text, SaveSystem::Path(), false);
    if (saved || renamed) SaveSystem::SyncFolder();
    // After a failed save lastGood stays as it was, so the next commit still backs up the last
    // text that was written.
    if (!saved) return;
    if (lastGood)
        lastGood->swap(text);
    else
        lastGood = std::move(text);
}
