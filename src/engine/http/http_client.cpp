#include "engine/http/http_client.h"

#include <httplib.h>

#include <thread>

#include "engine/http/url.h"
#include "engine/log.h"

namespace engine {

struct HttpClient::Request {
  std::thread worker;
  std::atomic<bool> finished{false};
  std::chrono::milliseconds timeout;
  size_t maxBodyBytes;
  std::mutex mutex;                  // guards `client`
  httplib::Client* client = nullptr;  // set while the GET runs, so Shutdown can cut it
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

HttpClient::HttpClient(MainThreadQueue& completions) : completions_(completions) {}

HttpClient::~HttpClient() { Shutdown(); }

void HttpClient::Get(const std::string& url, Completion done) {
  if (stopping_) {
    LOG_ERROR("http: GET {} refused, the client is shut down", url);
    return;
  }
  ReapFinished();
  std::string why;
  if (!ParseHttpUrl(url, &why)) {
    LOG_ERROR("http: GET {}: malformed URL ({})", url, why);
    completions_.Post([done = std::move(done), result = Failure(HttpResult::Kind::kBadUrl,
                                                                "malformed URL: " + why)] {
      if (done) done(result);
    });
    return;
  }
  auto request = std::make_unique<Request>();
  request->timeout = timeout_;
  request->maxBodyBytes = maxBodyBytes_;
  Request& r = *request;
  {
    std::lock_guard lock(mutex_);
    requests_.push_back(std::move(request));
  }
  r.worker = std::thread([this, &r, url, done = std::move(done)]() mutable {
    Run(r, std::move(url), std::move(done));
  });
}

void HttpClient::Run(Request& r, std::string url, Completion done) {
  const HttpUrl parsed = *ParseHttpUrl(url);
  HttpResult result;
  try {
    httplib::Client client(parsed.host, parsed.port);
    client.set_connection_timeout(r.timeout);
    client.set_read_timeout(r.timeout);
    client.set_write_timeout(r.timeout);
    client.set_keep_alive(false);
    {
      std::lock_guard lock(r.mutex);
      if (stopping_) {
        r.finished = true;
        return;
      }
      r.client = &client;
    }
    std::string body;
    bool tooLarge = false;
    const auto start = Clock::now();
    httplib::Result reply = client.Get(parsed.target, [&](const char* data, size_t size) {
      if (body.size() + size > r.maxBodyBytes) {
        tooLarge = true;
        return false;
      }
      body.append(data, size);
      return true;
    });
    const auto elapsed = Clock::now() - start;
    {
      std::lock_guard lock(r.mutex);
      r.client = nullptr;
    }
    if (tooLarge) {
      result = Failure(HttpResult::Kind::kTooLarge,
                       "reply larger than " + std::to_string(r.maxBodyBytes) + " bytes");
    } else if (!reply) {
      const httplib::Error err = reply.error();
      // A socket wait that ran out reports a plain read/connect failure; the clock tells them apart.
      const bool timedOut = err == httplib::Error::ConnectionTimeout ||
                            elapsed + std::chrono::milliseconds(5) >= r.timeout;
      result = timedOut ? Failure(HttpResult::Kind::kTimeout,
                                  "no reply within " + std::to_string(r.timeout.count()) + " ms")
                        : Failure(HttpResult::Kind::kConnectionError,
                                  "connection failed: " + httplib::to_string(err));
    } else {
      result.status = reply->status;
      result.body = std::move(body);
      if (reply->status >= 200 && reply->status < 300) {
        result.kind = HttpResult::Kind::kOk;
      } else {
        result.kind = HttpResult::Kind::kStatusError;
        result.error = "HTTP status " + std::to_string(reply->status);
      }
    }
  } catch (const std::exception& e) {
    result = Failure(HttpResult::Kind::kConnectionError, std::string("request failed: ") + e.what());
  }
  if (!result.Ok()) LOG_ERROR("http: GET {}: {}", url, result.error);
  if (!stopping_) {
    completions_.Post([done = std::move(done), result = std::move(result)] {
      if (done) done(result);
    });
  }
  r.finished = true;
}

void HttpClient::ReapFinished() {
  std::list<std::unique_ptr<Request>> done;
  {
    std::lock_guard lock(mutex_);
    for (auto it = requests_.begin(); it != requests_.end();) {
      auto next = std::next(it);
      if ((*it)->finished) done.splice(done.end(), requests_, it);
      it = next;
    }
  }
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
    all.swap(requests_);
  }
  for (auto& r : all) {
    // Stop again until the worker ends: a stop that lands before the socket opens cuts nothing.
    while (!r->finished) {
      {
        std::lock_guard lock(r->mutex);
        if (r->client) r->client->stop();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    r->worker.join();
  }
}

}  // namespace engine
