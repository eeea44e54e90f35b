// A hostile server for the client's tests: it listens on 127.0.0.1 only, reads each request's head
// and answers with whatever bytes its reply function writes, however malformed, slow or large.
// Replies stop when the server stops or after 20 s; the server stops itself when destroyed.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rt::test {

// Two kinds of thread run here: one accepts, and one per connection answers. Only the accept
// thread adds to connections_, and the destructor walks that list after joining it, so the list
// needs no lock; heads_ is read by the test meanwhile and goes through mu_.
class RawServer {
 public:
  // Writes the reply: `send` returns false once the client has gone or the server stops.
  using Send = std::function<bool(const std::string&)>;
  using Reply = std::function<void(const std::string& requestHead, const Send& send)>;

  explicit RawServer(Reply reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(fd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free port, which getsockname then reads back.
    a.sin_port = 0;
    // On failure port_ stays 0 and no thread starts, so the destructor has only the socket to
    // close.
    if (::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0 || ::listen(fd_, 16) != 0) return;
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] { serve(); });
  }
  // The order matters: the accept thread ends first, so that no connection is added while the
  // others are joined, and the listening socket closes last because serve() polls it.
  ~RawServer() {
    stopping_ = true;
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : connections_) t.join();
    if (fd_ >= 0) ::close(fd_);
  }
  RawServer(const RawServer&) = delete;
  RawServer& operator=(const RawServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }
  std::vector<std::string> heads() const {
    std::lock_guard<std::mutex> lock(mu_);
    return heads_;
  }

 private:
  void serve() {
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!stopping_ && std::chrono::steady_clock::now() < until) {
      pollfd p{fd_, POLLIN, 0};
      // The wait is cut into 20 ms slices so that stopping_ is noticed even when no client comes.
      if (::poll(&p, 1, 20) <= 0) continue;
      int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) continue;
      connections_.emplace_back([this, c] { answer(c); });
    }
  }
  void answer(int c) {
    std::string head;
    char buf[4096];
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // A blank line ends the head. An early close or the size limit ends it too, and the reply
    // function still runs with whatever arrived.
    while (head.find("\r\n\r\n") == std::string::npos && head.size() < 65536 && !stopping_) {
      pollfd p{c, POLLIN, 0};
      if (::poll(&p, 1, 20) <= 0) continue;
      ssize_t n = ::recv(c, buf, sizeof buf, 0);
      if (n <= 0) break;
      head.append(buf, size_t(n));
    }
    {
      std::lock_guard<std::mutex> lock(mu_);
      // Recorded before the reply, so a test that has received any answer already finds its
      // request in heads().
      heads_.push_back(head);
    }
    // Loops because one call may take only part of the bytes. It refers to locals of this
    // function, so a reply function must not keep it after returning.
    Send send = [&](const std::string& bytes) {
      size_t off = 0;
      while (off < bytes.size()) {
        if (stopping_ || std::chrono::steady_clock::now() > deadline) return false;
        // MSG_NOSIGNAL turns a closed client into an error return instead of a signal that would
        // end the test process.
        ssize_t n = ::send(c, bytes.data() + off, bytes.size() - off, MSG_NOSIGNAL);
        if (n <= 0) return false;
        off += size_t(n);
      }
      return true;
    };
    // Runs on the connection's own thread, so state shared between replies needs its own locking.
    reply_(head, send);
    ::close(c);
  }

  Reply reply_;
  int fd_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::vector<std::thread> connections_;
  mutable std::mutex mu_;
  std::vector<std::string> heads_;
};

}  // namespace rt::test
