#pragma once

// While it exists, the calling thread is held to file permissions as an ordinary user is: a process
// running as root loses the right to override them (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH in the
// effective set), so that a write-protected file stays protected. Does nothing for other users.
class FileAccessAsOwner {
public:
    FileAccessAsOwner();
    ~FileAccessAsOwner();
    FileAccessAsOwner(const FileAccessAsOwner&) = delete;
    FileAccessAsOwner& operator=(const FileAccessAsOwner&) = delete;

private:
    bool m_dropped = false;
    unsigned m_effective[2] = {};
};
