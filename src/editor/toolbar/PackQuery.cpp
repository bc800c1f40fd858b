/*
 * Asks a web service how many content packs are new and keeps the answer in one process-wide
 * atomic count. StartPackQuery puts a RunningQuery into the single slot guarded by queryMutex, and
 * its thread posts a small form and collects the reply. The count changes only after a complete,
 * short reply, so readers see the former number until then. Replacing or clearing the slot
 * requests a stop, which wakes the transfer, and then joins the thread, so at most one query runs
 * at a time.
 */
#include "editor/toolbar/PackQuery.h"

#include <curl/curl.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <string>

#include "editor/context/WebPages.h"
#include "foundation/ScopeExit.h"
#include "foundation/threads/KXThread.h"

namespace voxtrel {
namespace {

constexpr char kProductGeneration[] = "2";
/// A count has one or two digits. A longer reply is no count, and is not kept, but the transfer
/// runs to its end.
constexpr size_t kMaxCountLength = 2;
constexpr long kTimeoutSeconds = 30;
// The longest single wait. A stop request does not have to sit it out, because it wakes the poll.
constexpr int kPollMs = 1000;

std::atomic<int32_t> newPackCount = 0;

void AddField(curl_mime* form, const char* name, const std::string& value) {
    // libcurl copies the data into the part, so a caller may pass a temporary string.
    curl_mimepart* part = curl_mime_addpart(form);
    curl_mime_name(part, name);
    curl_mime_data(part, value.data(), value.size());
}

/// As `curl_easy_perform`, but a stop request ends it at once, as a failure.
CURLcode Perform(CURL* request, const std::stop_token& stop) {
    CURLM* transfers = curl_multi_init();
    if (!transfers) return CURLE_OUT_OF_MEMORY;
    const ScopeExit cleanUp([&] {
        curl_multi_remove_handle(transfers, request);
        curl_multi_cleanup(transfers);
    });
    // Declared after cleanUp and so destroyed before it. The destructor of a stop_callback waits
    // for a callback that is running on another thread, so the wakeup cannot reach a handle that
    // has been cleaned up.
    const std::stop_callback wake(stop, [&] { curl_multi_wakeup(transfers); });

    curl_multi_add_handle(transfers, request);
    int running = 0;
    while (!stop.stop_requested() && curl_multi_perform(transfers, &running) == CURLM_OK &&
           running > 0) {
        // A wakeup that comes between the stop check and this call is not lost: libcurl then lets
        // the next poll return at once.
        curl_multi_poll(transfers, nullptr, 0, kPollMs, nullptr);
    }
    int left = 0;
    while (const CURLMsg* message = curl_multi_info_read(transfers, &left)) {
        if (message->msg == CURLMSG_DONE) return message->data.result;
    }
    // No transfer reported its end, so the loop was left by a stop request or by an error of the
    // multi handle.
    return CURLE_ABORTED_BY_CALLBACK;
}

class PackThread : public KXThread {
public:
    PackThread(std::string address, int64_t lastVisit, std::stop_token stop)
        : address_(std::move(address)), lastVisit_(lastVisit), stop_(std::move(stop)) {}

private:
    void Run() override {
        const std::unique_ptr<CURL, void (*)(CURL*)> request(curl_easy_init(), curl_easy_cleanup);
        if (!request) return;
        const std::unique_ptr<curl_mime, void (*)(curl_mime*)> form(curl_mime_init(request.get()),
                                                                    curl_mime_free);
        AddField(form.get(), "gen", kProductGeneration);
        AddField(form.get(), "time", std::to_string(lastVisit_));

        // By default libcurl checks certificates and follows no redirect.
        curl_easy_setopt(request.get(), CURLOPT_URL, address_.c_str());
        curl_easy_setopt(request.get(), CURLOPT_PROTOCOLS_STR, "http,https");
        curl_easy_setopt(request.get(), CURLOPT_MIMEPOST, form.get());
        curl_easy_setopt(request.get(), CURLOPT_TIMEOUT, kTimeoutSeconds);
        // Keeps libcurl from using signals for its timeouts, which a program with several threads
        // must avoid.
        curl_easy_setopt(request.get(), CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(request.get(), CURLOPT_WRITEFUNCTION, OnReplyData);
        curl_easy_setopt(request.get(), CURLOPT_WRITEDATA, this);

        // What a transfer cut short brought is only the start of a reply: "1" may be "12". A
        // failed or unread query leaves the count as it was.
        if (Perform(request.get(), stop_) != CURLE_OK) return;
        if (!isTooLong_ && !reply_.empty()) {
            // Text that does not begin with a number reads as 0.
            newPackCount = int32_t(std::strtol(reply_.c_str(), nullptr, 10));
        }
    }

    static size_t OnReplyData(char* data, size_t size, size_t count, void* thread) {
        PackThread& self = *static_cast<PackThread*>(thread);
        const size_t length = size * count;
        // Once set, the flag stays. If "1" arrives and then "23", 1 + 2 exceeds 2, so the second
        // piece is dropped and Run ignores the "1" that was kept.
        self.isTooLong_ = self.isTooLong_ || self.reply_.size() + length > kMaxCountLength;
        if (!self.isTooLong_) self.reply_.append(data, length);
        // Any other number would make libcurl end the transfer with a write error.
        return length;
    }

    const std::string address_;
    const int64_t lastVisit_;
    const std::stop_token stop_;
    std::string reply_;
    bool isTooLong_ = false;
};

/// Aborts and joins its thread when it goes.
class RunningQuery {
public:
    RunningQuery(const std::string& address, int64_t lastVisit)
        : thread_(KXThread::Start(
              std::make_unique<PackThread>(address, lastVisit, stop_.get_token()))) {}
    ~RunningQuery() { stop_.request_stop(); }

private:
    // Must stand before thread_, whose initializer takes a token from it. Members go in reverse
    // order, so the thread is joined while the source still exists.
    std::stop_source stop_;
    std::jthread thread_;
};

std::mutex queryMutex;
std::optional<RunningQuery> query;

}  // namespace

void StartPackQuery(int64_t lastVisit) {
    const std::string address = GetWebAddress(WebPage::PackQuery);
    if (address.empty()) return;
    const std::scoped_lock lock(queryMutex);
    // Destroys the former query first, which blocks until its thread has ended. The thread never
    // takes queryMutex, so joining it under the lock cannot deadlock.
    query.emplace(address, lastVisit);
}

void StopPackQuery() {
    const std::scoped_lock lock(queryMutex);
    query.reset();
}

int32_t GetNewPackCount() {
    return newPackCount;
}

void ResetNewPackCount() {
    newPackCount = 0;
}

}  // namespace voxtrel
