/*
 * Serves canned HTTP answers to a client under test on the loopback address. The constructor binds
 * to a free port and starts Run on a listener thread. Run accepts each connection and hands it to
 * its own thread running Handle, or holds it unanswered in silent mode. The answer table and
 * request log are shared under mutex_. The stop_ flag lets the destructor end pending waits before
 * joining every thread and closing the held sockets.
 */
#include "support/HttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

#include <gtest/gtest.h>

std::string HttpOk(const std::string& body, const std::string& type)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: " + type + "\r\nContent-Length: " +
           std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

HttpServer::HttpServer()
{
    listener_ = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose one; getsockname then reads back the chosen port.
    a.sin_port = 0;
    socklen_t len = sizeof a;
    if (listener_ < 0 || bind(listener_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 ||
        listen(listener_, 16) != 0 || getsockname(listener_, reinterpret_cast<sockaddr*>(&a), &len) != 0) {
        ADD_FAILURE() << "cannot listen on 127.0.0.1";
        // On failure port_ stays 0 and no thread is started, so the destructor has nothing to
        // join.
        return;
    }
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { Run(); });
}

HttpServer::~HttpServer()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
    // Connection threads end on their own: reads give up after 3000 ms of silence, and Wait
    // returns false once stop_ is set.
    for (std::thread& t : connections_)
        t.join();
    for (int fd : held_)
        close(fd);
    if (listener_ >= 0)
        close(listener_);
}

void HttpServer::Serve(const std::string& path, const std::string& body)
{
    ServeRaw(path, HttpOk(body));
}

void HttpServer::ServeRaw(const std::string& path, const std::string& raw, int delayMs, int dripMs)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = Answer{raw, delayMs, dripMs};
}

void HttpServer::Redirect(const std::string& path, const std::string& location, int status)
{
    ServeRaw(path, "HTTP/1.1 " + std::to_string(status) + " Moved\r\nLocation: " + location +
                       "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
}

void HttpServer::Forget(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_.erase(path);
}

std::string HttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> HttpServer::Requests()
{
    std::lock_guard<std::mutex> lock(mutex_);
    return requests_;
}

int HttpServer::RequestCount(const std::string& path)
{
    int n = 0;
    for (const std::string& p : Requests())
        n += p == path;
    return n;
}

bool HttpServer::Wait(int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end) {
        if (stop_)
            return false;
        // It sleeps in slices of at most 10 ms, so a stop is noticed quickly even during a long
        // delay.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(ms, 10)));
    }
    return !stop_;
}

void HttpServer::Run()
{
    while (!stop_) {
        pollfd p{listener_, POLLIN, 0};
        // The 20 ms poll timeout makes Run check stop_ regularly even when no client connects.
        if (poll(&p, 1, 20) <= 0)
            continue;
        const int c = accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0)
            continue;
        if (silent_) {
            held_.push_back(c);
            continue;
        }
        connections_.emplace_back([this, c] {
            Handle(c);
            close(c);
        });
    }
}

void HttpServer::Handle(int c)
{
    std::string request;
    char buf[4096];
    // Only the head up to the blank line is read; a request body is never awaited.
    while (request.find("\r\n\r\n") == std::string::npos) {
        pollfd p{c, POLLIN, 0};
        if (poll(&p, 1, 3000) <= 0)
            return;
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0)
            return;
        request.append(buf, static_cast<size_t>(n));
    }
    // "GET /path HTTP/1.1"
    const size_t from = request.find(' ') + 1;
    // For example, "GET /a HTTP/1.1" gives from = 4 and the path "/a".
    const std::string path = request.substr(from, request.find(' ', from) - from);
    Answer answer;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // The path is logged even when no answer is stored, so RequestCount also counts requests
        // that got the 404.
        requests_.push_back(path);
        const auto it = answers_.find(path);
        if (it == answers_.end())
            answer.raw = "HTTP/1.1 404 Not Found\r\nContent-Length: 9\r\nConnection: close\r\n\r\nnot found";
        else
            answer = it->second;
    }
    if (answer.delayMs && !Wait(answer.delayMs))
        return;
    // Dripping sends one byte per send call; otherwise the whole answer is offered at once and the
    // loop covers partial sends.
    const size_t step = answer.dripMs ? 1 : answer.raw.size();
    size_t sent = 0;
    while (sent < answer.raw.size()) {
        const ssize_t n = send(c, answer.raw.data() + sent, std::min(step, answer.raw.size() - sent),
                               MSG_NOSIGNAL);
        if (n <= 0) {
            ++hungUp_;
            return;
        }
        sent += static_cast<size_t>(n);
        bytesSent_ += static_cast<int>(n);
        if (answer.dripMs && !Wait(answer.dripMs))
            return;
    }
}
