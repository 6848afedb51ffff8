// Writes the saved record on a thread of its own, so that the frame never waits for the disk. The main
// thread hands over a copy of the record; the writer turns it into text and commits it. Records handed
// over while a write is running are joined: only the newest is written next. A record the writer is done
// with is kept as a spare and the next copy is made into it (its lists keep their room), so a steady
// game hands its saves over without allocating.
//
// A commit first refreshes the backup from the last text this process knows to be good on disk (the
// save it loaded cleanly, or the last one it wrote), then replaces the save file; each step is an
// atomic replacement, so at every instant the newest good state can be loaded from "Save.txt" or from
// "Save.txt.bak". The backup is a file of its own (never a second name of the save file, so damage to one
// file's data leaves the other). Every file is flushed before it is renamed into place, and one sync of
// the folder at the end makes both renames durable: whichever of them a crash loses, each name leads to
// a whole good save. When the save file must not be written over (it could not be read, nor moved
// aside), the commits go to the backup instead, which the loader tries next.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "core/save/SaveInfo.h"

class SaveWriter {
public:
    SaveWriter();
    ~SaveWriter(); // writes what is pending, then stops
    SaveWriter(const SaveWriter&) = delete;
    SaveWriter& operator=(const SaveWriter&) = delete;

    // What the load found on disk: the save file's text when it was loaded cleanly; the backup's text
    // when that is known; whether the save file must be left alone.
    void Reset(std::optional<std::string> goodSaveText, std::optional<std::string> backupText,
               bool keepSaveFile);
    // Hands a copy of the record over for writing; a record still waiting is replaced.
    void Submit(const SaveInfo& record);
    // Blocks until everything handed over has been written (or has failed).
    void Wait();
    bool Idle();

private:
    void Run();
    void Commit(std::string& text);

    std::mutex mutex;
    std::condition_variable wake, idle;
    std::unique_ptr<SaveInfo> pending;
    std::unique_ptr<SaveInfo> spare; // written or superseded; the main thread copies the next record into it
    bool writing = false;
    bool stopping = false;
    // Used by the writer thread only (and by Reset while it is idle).
    std::optional<std::string> lastGood;
    std::string writingText; // the record being written; swapped with lastGood, so both keep their room
    std::optional<std::size_t> backupHash;
    bool keepSaveFile = false;
    std::thread thread;
};
