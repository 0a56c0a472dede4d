#ifndef VELMORA_TESTS_HTTPSERVER_H
#define VELMORA_TESTS_HTTPSERVER_H

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A small HTTP server on 127.0.0.1 with a port chosen at run time. Each
// connection is answered on a thread of its own from a table of paths (404
// for the rest). An answer can wait before it starts and can be sent one
// byte at a time; every connection ends when the server is destroyed, so a
// test never waits on it longer than it lives. In silent mode it takes
// connections and never answers.
class HttpServer
{
public:
    HttpServer();
    ~HttpServer();
    HttpServer(const HttpServer&) = delete;
    HttpServer& operator=(const HttpServer&) = delete;

    // 200 with `body` and its length.
    void Serve(const std::string& path, const std::string& body);
    // `raw` as it stands (status line and headers included), after
    // `delayMs`, then one byte every `dripMs` when that is not 0.
    void ServeRaw(const std::string& path, const std::string& raw, int delayMs = 0, int dripMs = 0);
    // A redirect to `location` with `status`.
    void Redirect(const std::string& path, const std::string& location, int status = 302);
    void Forget(const std::string& path);
    void Silent() { silent_ = true; }

    std::string Url(const std::string& path) const;
    int Port() const { return port_; }
    // The paths asked for, in order.
    std::vector<std::string> Requests();
    int RequestCount(const std::string& path);
    // Connections the client closed before the answer was complete.
    int HungUp() const { return hungUp_; }
    // Bytes sent on all connections so far.
    int BytesSent() const { return bytesSent_; }

private:
    struct Answer
    {
        std::string raw;
        int delayMs = 0;
        int dripMs = 0;
    };
    void Run();
    void Handle(int c);
    // Sleeps `ms` unless the server stops first; false when it stopped.
    bool Wait(int ms);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<bool> silent_{false};
    std::atomic<int> hungUp_{0};
    std::atomic<int> bytesSent_{0};
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> requests_;
    std::vector<int> held_;
    std::vector<std::thread> connections_;
    std::thread thread_;
};

// The 200 answer that Serve gives.
std::string HttpOk(const std::string& body, const std::string& type = "text/plain; charset=utf-8");

#endif
