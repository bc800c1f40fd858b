#pragma once

#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "editor/toolbar/PackQuery.h"

namespace voxtrel::test {

/// The store's web service on this machine, worked step by step by the test. While it exists the
/// pack query goes to it.
class LoopbackStore {
public:
    LoopbackStore() : listener_(socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof(address);
        EXPECT_EQ(bind(listener_, reinterpret_cast<sockaddr*>(&address), size), 0);
        EXPECT_EQ(listen(listener_, 1), 0);
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size);

        const std::string url = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
        setenv(kAddressVariable, url.c_str(), 1);
        setenv("no_proxy", "127.0.0.1", 1);
    }

    ~LoopbackStore() {
        StopPackQuery();
        ResetNewPackCount();
        unsetenv(kAddressVariable);
        close(client_);
        close(listener_);
    }

    /// Waits for the next request, up to the boundary that ends its form.
    std::string TakeRequest() {
        close(client_);
        client_ = IsReadable(listener_) ? accept(listener_, nullptr, nullptr) : -1;
        std::string request;
        while (!request.ends_with("--\r\n") && Receive(request)) {
        }
        return request;
    }

    /// Sends the first `sent` bytes of the body, and then hangs up when that is not all of it.
    void Reply(const std::string& body, size_t sent = std::string::npos) {
        const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n" +
            body.substr(0, sent);
        send(client_, reply.data(), reply.size(), MSG_NOSIGNAL);
        if (sent < body.size()) shutdown(client_, SHUT_WR);
    }

    /// Whether the other side hangs up, well before its own time-out.
    bool AwaitHangUp() {
        char byte = 0;
        return IsReadable(client_) && recv(client_, &byte, 1, 0) <= 0;
    }

private:
    static constexpr char kAddressVariable[] = "VOXTREL_PACK_QUERY_URL";
    static constexpr int kPatienceMs = 15'000;

    static bool IsReadable(int descriptor) {
        pollfd wanted{descriptor, POLLIN, 0};
        return poll(&wanted, 1, kPatienceMs) > 0;
    }

    bool Receive(std::string& text) {
        char buffer[1024];
        const ssize_t length = IsReadable(client_) ? recv(client_, buffer, sizeof(buffer), 0) : 0;
        if (length > 0) text.append(buffer, size_t(length));
        return length > 0;
    }

    int listener_;
    int client_ = -1;
};

}  // namespace voxtrel::test
