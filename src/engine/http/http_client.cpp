/*
 * Runs each GET on its own thread and hands the outcome back through the completions queue. Start
 * checks the URL, lists a Request and launches a worker; Run streams the body into a BodySink,
 * sorts the outcome into an HttpResult and posts it. The starting thread and the worker share the
 * Request, whose finished flag tells that the worker is done with it. Finished entries are joined
 * and freed by a later Start or by Shutdown.
 */
#include "engine/http/http_client.h"

#include <httplib.h>

#include <csignal>
#include <fstream>
#include <thread>

#include "engine/http/url.h"
#include "engine/log.h"

namespace engine {

// Held by unique_ptr so that its address stays put while the worker has a reference to it. The
// time-out is copied in at the start, so SetTimeout does not affect a running request.
struct HttpClient::Request {
  std::thread worker;
  std::atomic<bool> finished{false};
  std::chrono::milliseconds timeout;
  size_t maxBodyBytes;
  std::mutex mutex;                  // guards `client`
  httplib::ClientImpl* client = nullptr;  // set while the GET runs, so Shutdown can cut it
};

namespace {

using Clock = std::chrono::steady_clock;

HttpResult Failure(HttpResult::Kind kind, std::string error) {
  HttpResult result;
  result.kind = kind;
  result.error = std::move(error);
  return result;
}

}  // namespace

HttpClient::HttpClient(MainThreadQueue& completions) : completions_(completions) {
  // A TLS write to a peer that has closed raises SIGPIPE, which would end the whole game; the
  // write's error is reported as a failed request instead.
  ::signal(SIGPIPE, SIG_IGN);
}

// Workers use the client's members, so they must be joined before those are destroyed.
HttpClient::~HttpClient() { Shutdown(); }

void HttpClient::Get(const std::string& url, Completion done) {
  HttpRequest request;
  request.url = url;
  // Get takes the client's limit; Fetch keeps the one in its request and ignores SetMaxBodyBytes.
  request.maxBodyBytes = maxBodyBytes_;
  Start(std::move(request), false, std::move(done), nullptr);
}

void HttpClient::Fetch(HttpRequest request, Completion done, Progress progress) {
  Start(std::move(request), true, std::move(done), std::move(progress));
}

void HttpClient::Start(HttpRequest what, bool allowHttps, Completion done, Progress progress) {
  // A refused request is only logged; its completion is dropped without a call.
  if (stopping_) {
    LOG_ERROR("http: GET {} refused, the client is shut down", what.url);
    return;
  }
  ReapFinished();
  std::string why;
  if (!(allowHttps ? ParseWebUrl(what.url, &why) : ParseHttpUrl(what.url, &why))) {
    LOG_ERROR("http: GET {}: malformed URL ({})", what.url, why);
    // Posted rather than called here, so the caller never sees `done` run inside its own Get or
    // Fetch.
    completions_.Post([done = std::move(done), result = Failure(HttpResult::Kind::kBadUrl,
                                                                "malformed URL: " + why)] {
      if (done) done(result);
    });
    return;
  }
  auto request = std::make_unique<Request>();
  request->timeout = timeout_;
  request->maxBodyBytes = what.maxBodyBytes;
  Request& r = *request;
  {
    std::lock_guard lock(mutex_);
    // The entry is listed before its worker is assigned, and the lock does not cover that
    // assignment. Start and Shutdown must therefore stay on one thread, or a join could meet a
    // thread not yet set.
    requests_.push_back(std::move(request));
  }
  r.worker = std::thread([this, &r, what = std::move(what), done = std::move(done),
                          progress = std::move(progress)]() mutable {
    Run(r, std::move(what), std::move(done), std::move(progress));
  });
}

namespace {

// Where the body goes: memory, or a file when the request names one.
class BodySink {
 public:
  explicit BodySink(const std::filesystem::path& file) {
    if (file.empty()) return;
    file_.open(file, std::ios::binary | std::ios::trunc);
    toFile_ = true;
  }
  bool Open() const { return !toFile_ || file_.is_open(); }
  bool Write(const char* data, size_t size) {
    // Counted before the write, and kept apart from body_ so that the size outlives TakeBody.
    size_ += size;
    if (!toFile_) {
      body_.append(data, size);
      return true;
    }
    file_.write(data, static_cast<std::streamsize>(size));
    return static_cast<bool>(file_);
  }
  bool Finish() {
    if (!toFile_) return true;
    // Flushing first brings out a failure of data still in the buffer, so a full disk can still
    // turn the result into an error.
    file_.flush();
    const bool ok = static_cast<bool>(file_);
    file_.close();
    return ok;
  }
  size_t Size() const { return size_; }
  std::string TakeBody() { return std::move(body_); }

 private:
  bool toFile_ = false;
  std::ofstream file_;
  std::string body_;
  size_t size_ = 0;
};

// The least growth between two progress reports. A 100 KiB body arriving in 16 KiB pieces reports
// 32, 64 and 96 KiB here, and 100 KiB once a 2xx reply is complete.
constexpr size_t kProgressStep = 32 * 1024;

std::unique_ptr<httplib::ClientImpl> MakeClient(const HttpUrl& url, const std::string& caFile) {
  if (!url.secure) return std::make_unique<httplib::ClientImpl>(url.host, url.port);
  auto client = std::make_unique<httplib::SSLClient>(url.host, url.port);
  // The chain and the host name are always checked; only the roots may be named.
  client->enable_server_certificate_verification(true);
  if (!caFile.empty()) client->set_ca_cert_path(caFile.c_str());
  return client;
}

}  // namespace

void HttpClient::Run(Request& r, HttpRequest what, Completion done, Progress progress) {
  // Start has already parsed this URL, and whatever ParseHttpUrl accepts passes here too, so there
  // is a value to dereference.
  const HttpUrl parsed = *ParseWebUrl(what.url);
  HttpResult result;
  try {
    std::unique_ptr<httplib::ClientImpl> client = MakeClient(parsed, what.caFile);
    client->set_connection_timeout(r.timeout);
    client->set_read_timeout(r.timeout);
    client->set_write_timeout(r.timeout);
    client->set_keep_alive(false);
    {
      std::lock_guard lock(r.mutex);
      // Shutdown sets stopping_ before it looks for a client, so a worker that gets here late
      // leaves without connecting. The finished flag must be set on this path too, or Shutdown
      // would wait for ever.
      if (stopping_) {
        r.finished = true;
        return;
      }
      r.client = client.get();
    }
    BodySink sink(what.toFile);
    bool tooLarge = false;
    bool writeFailed = !sink.Open();
    size_t reported = 0;
    const auto start = Clock::now();
    auto get = [&] {
      return client->Get(parsed.target, [&](const char* data, size_t size) {
        // Tested before the write, so the sink never holds more than the limit, and a body of
        // exactly that size passes: with a limit of 100 and 60 received, 40 more are taken and 41
        // end the request.
        if (sink.Size() + size > r.maxBodyBytes) {
          tooLarge = true;
          return false;
        }
        if (!sink.Write(data, size)) {
          writeFailed = true;
          return false;
        }
        if (progress && sink.Size() - reported >= kProgressStep && !stopping_) {
          reported = sink.Size();
          completions_.Post([progress, reported] { progress(reported); });
        }
        return true;
      });
    };
    // If the target file did not open, nothing is sent.
    httplib::Result reply = writeFailed ? httplib::Result(nullptr, httplib::Error::Unknown) : get();
    const auto elapsed = Clock::now() - start;
    {
      std::lock_guard lock(r.mutex);
      r.client = nullptr;
    }
    // Finish stands first so that it runs even after a failed write; the other way round, || would
    // skip it.
    writeFailed = !sink.Finish() || writeFailed;
    // A receiver that returns false also makes the GET fail, so the two flags are tested before
    // the reply's own error.
    if (writeFailed) {
      result = Failure(HttpResult::Kind::kConnectionError, "cannot write '" + what.toFile.string() + "'");
    } else if (tooLarge) {
      result = Failure(HttpResult::Kind::kTooLarge,
                       "reply larger than " + std::to_string(r.maxBodyBytes) + " bytes");
    } else if (!reply) {
      const httplib::Error err = reply.error();
      // A socket wait that ran out reports a plain read/connect failure; the clock tells them apart.
      const bool timedOut = err == httplib::Error::ConnectionTimeout ||
                            elapsed + std::chrono::milliseconds(5) >= r.timeout;
      // The 5 ms of slack cover a wait that ends slightly early: with a time-out of 10000 ms, 9996
      // ms already count as timed out.
      result = timedOut ? Failure(HttpResult::Kind::kTimeout,
                                  "no reply within " + std::to_string(r.timeout.count()) + " ms")
                        : Failure(HttpResult::Kind::kConnectionError,
                                  "connection failed: " + httplib::to_string(err));
    } else {
      result.status = reply->status;
      result.body = sink.TakeBody();
      if (reply->status >= 200 && reply->status < 300) {
        result.kind = HttpResult::Kind::kOk;
        // Gives the final count unless it was already reported. A body under 32 KiB gets its only
        // report here, an empty one gets none, and the post precedes that of the completion.
        if (progress && sink.Size() != reported && !stopping_)
          completions_.Post([progress, size = sink.Size()] { progress(size); });
      } else {
        result.kind = HttpResult::Kind::kStatusError;
        result.error = "HTTP status " + std::to_string(reply->status);
      }
    }
  } catch (const std::exception& e) {
    result = Failure(HttpResult::Kind::kConnectionError, std::string("request failed: ") + e.what());
  }
  if (!result.Ok()) LOG_ERROR("http: GET {}: {}", what.url, result.error);
  if (!stopping_) {
    completions_.Post([done = std::move(done), result = std::move(result)] {
      if (done) done(result);
    });
  }
  // Set last, after the post: from here on the entry may be reaped, and InFlight no longer counts
  // it.
  r.finished = true;
}

void HttpClient::ReapFinished() {
  std::list<std::unique_ptr<Request>> done;
  {
    std::lock_guard lock(mutex_);
    for (auto it = requests_.begin(); it != requests_.end();) {
      // Taken before the splice, which moves the node into `done`; stepping on from `it`
      // afterwards would walk the wrong list.
      auto next = std::next(it);
      if ((*it)->finished) done.splice(done.end(), requests_, it);
      it = next;
    }
  }
  // Joined outside the lock, and with little wait, since the flag is the worker's last step.
  for (auto& r : done) r->worker.join();
}

size_t HttpClient::InFlight() const {
  std::lock_guard lock(mutex_);
  size_t n = 0;
  for (const auto& r : requests_) n += r->finished ? 0 : 1;
  return n;
}

void HttpClient::Shutdown() {
  stopping_ = true;
  std::list<std::unique_ptr<Request>> all;
  {
    std::lock_guard lock(mutex_);
    // Emptying the list under the lock makes a second call find nothing to do.
    all.swap(requests_);
  }
  for (auto& r : all) {
    // Stop again until the worker ends: a stop that lands before the socket opens cuts nothing.
    while (!r->finished) {
      {
        std::lock_guard lock(r->mutex);
        if (r->client) r->client->stop();
      }
      // The request's lock is released before the sleep, so the worker can take it and move on.
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    r->worker.join();
  }
}

}  // namespace engine
