#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A stand-in SQL Server Browser on loopback: to each request it receives it sends the scripted
// datagrams back to the asker, each after its delay (counted from the request), from its own socket
// or, to play a host that answers in its place, from another loopback address. The standard library
// and the system's sockets only, so that the tests of the Windows platform layer use it too.
class SsrpResponder {
public:
    struct Datagram {
        std::string bytes;
        std::chrono::milliseconds delay{0};
        const char* from = nullptr; // a loopback address such as "127.0.0.2"; nullptr: the responder's own
    };
    // One instance of an answer; `server` and `instance` are given in code page 1254 bytes.
    struct Instance {
        std::string server;
        std::string instance;
        std::uint16_t tcpPort = 1433;
    };

    // Listens on a free port of 127.0.0.1, or on `address`:`port` (a driver asks a named instance's
    // port of the browser on UDP 1434 of the server's host). Throws std::runtime_error when it cannot.
    explicit SsrpResponder(std::vector<Datagram> answers, const char* address = "127.0.0.1", std::uint16_t port = 0);
    ~SsrpResponder();
    SsrpResponder(const SsrpResponder&) = delete;
    SsrpResponder& operator=(const SsrpResponder&) = delete;

    std::string Target() const; // "<address>:<port>", for RAVENDO_SSRP_TARGET
    std::vector<std::string> Requests() const;
    int Sent() const; // the answers sent so far

    // An answer with one record per instance: ServerName;<server>;InstanceName;<instance>;...;tcp;<port>;;
    static std::string Answer(const std::vector<Instance>& instances);

private:
    void Serve();

    std::uintptr_t m_socket = 0;
    std::string m_address;
    std::uint16_t m_port = 0;
    std::vector<Datagram> m_answers;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    std::vector<std::string> m_requests;
    int m_sent = 0;
    std::thread m_thread;
};
