#pragma once

#include <QString>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

// Odd things in the place of a file, for tests of code that reads or writes files it does not own.

#ifndef _WIN32
// A named pipe (FIFO) that nobody reads or writes. Opening it blocks until the other end comes, so
// code that does so would hang the test: while the object exists, a watcher opens the other end once
// `patience` has passed and a reader or a writer is stuck in it, which lets that one go on, and
// records that it had to.
class NamedPipe {
public:
    explicit NamedPipe(const QString& path, std::chrono::milliseconds patience = std::chrono::seconds(3));
    ~NamedPipe();
    NamedPipe(const NamedPipe&) = delete;
    NamedPipe& operator=(const NamedPipe&) = delete;

    bool Created() const { return m_created; }
    // Whether a reader was found stuck on the pipe and had to be let go.
    bool ReaderWasStuck() const { return m_readerWasStuck; }
    // Whether a writer was found stuck on the pipe and had to be let go (what it wrote is dropped).
    bool WriterWasStuck() const { return m_writerWasStuck; }

private:
    void Watch(std::chrono::milliseconds patience);
    void LetStuckWritersGo(std::unique_lock<std::mutex>& lock);

    QString m_path;
    bool m_created = false;
    std::atomic<bool> m_readerWasStuck{false};
    std::atomic<bool> m_writerWasStuck{false};
    std::mutex m_mutex;
    std::condition_variable m_stop;
    bool m_stopping = false;
    std::thread m_watcher;
};
#endif // a Windows named pipe cannot stand at a path in a folder

// Makes a folder refuse new files and deletions while it exists: by its permissions, or for the
// superuser, whom permissions do not stop, by the immutable attribute. Under Wine neither holds.
class UnwritableFolder {
public:
    explicit UnwritableFolder(const QString& folder);
    ~UnwritableFolder();
    UnwritableFolder(const UnwritableFolder&) = delete;
    UnwritableFolder& operator=(const UnwritableFolder&) = delete;

    // Whether the folder really refuses new files (a test that needs it skips otherwise).
    bool Holds() const;

private:
    QString m_folder;
    bool m_immutable = false;
};

// Makes an existing file refuse to be deleted while this object exists: on Windows by holding it
// open without letting others delete it, as a program still reading it does; elsewhere by making its
// folder unwritable (UnwritableFolder).
class UndeletableFile {
public:
    explicit UndeletableFile(const QString& file);
    ~UndeletableFile();
    UndeletableFile(const UndeletableFile&) = delete;
    UndeletableFile& operator=(const UndeletableFile&) = delete;

    // Whether the file really cannot be deleted (a test that needs it skips otherwise).
    bool Holds() const;

private:
#ifdef _WIN32
    void* m_handle = nullptr;
#else
    std::unique_ptr<UnwritableFolder> m_folder;
#endif
};
