#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

// A stand-in SQL Server Browser on 127.0.0.1 (a free port): to each request it receives it sends the
// scripted datagrams back to the asker, each after its delay (counted from the request), from its own
// socket or, to play a host that answers in its place, from another loopback address.
class SsrpResponder {
public:
    struct Datagram {
        QByteArray bytes;
        std::chrono::milliseconds delay{0};
        const char* from = nullptr; // a loopback address such as "127.0.0.2"; nullptr: the responder's own
    };
    explicit SsrpResponder(std::vector<Datagram> answers);
    ~SsrpResponder();
    SsrpResponder(const SsrpResponder&) = delete;
    SsrpResponder& operator=(const SsrpResponder&) = delete;

    QString Target() const; // "127.0.0.1:<port>", for RAVENDO_SSRP_TARGET
    QList<QByteArray> Requests() const;

    // An answer with one record per instance: ServerName;<server>;InstanceName;<instance>;...;;
    // `server` is given in code page 1254 bytes.
    static QByteArray Answer(const std::vector<std::pair<QByteArray, QByteArray>>& serverAndInstance);

private:
    void Serve();

    int m_socket = -1;
    quint16 m_port = 0;
    std::vector<Datagram> m_answers;
    std::atomic<bool> m_stop{false};
    mutable std::mutex m_mutex;
    QList<QByteArray> m_requests;
    std::thread m_thread;
};
