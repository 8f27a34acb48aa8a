#pragma once
// An HTTPS server on loopback for tests, with a certificate made on the spot (its own root), files
// served from memory, requests that can be held until the test lets them go, bodies that can be
// cut off mid-way, and a log of what was asked.
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <openssl/pem.h>

#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace testing_support {

// A self-signed certificate for 127.0.0.1, written as PEM to `pemFile` so a client can trust it.
class TestCertificate {
 public:
  explicit TestCertificate(const std::filesystem::path& pemFile) : pemFile_(pemFile) {
    key_ = EVP_EC_gen("P-256");
    cert_ = X509_new();
    X509_set_version(cert_, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert_), static_cast<long>(++serial_));
    X509_gmtime_adj(X509_getm_notBefore(cert_), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert_), 24 * 3600);
    X509_set_pubkey(cert_, key_);
    X509_NAME* name = X509_get_subject_name(cert_);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
    X509_set_issuer_name(cert_, name);
    AddExtension(NID_subject_alt_name, "IP:127.0.0.1");
    AddExtension(NID_basic_constraints, "critical,CA:TRUE");
    X509_sign(cert_, key_, EVP_sha256());
    if (FILE* f = std::fopen(pemFile.c_str(), "w")) {
      PEM_write_X509(f, cert_);
      std::fclose(f);
    }
  }
  ~TestCertificate() {
    X509_free(cert_);
    EVP_PKEY_free(key_);
  }
  TestCertificate(const TestCertificate&) = delete;
  TestCertificate& operator=(const TestCertificate&) = delete;

  X509* Cert() const { return cert_; }
  EVP_PKEY* Key() const { return key_; }
  std::string PemFile() const { return pemFile_.string(); }

 private:
  void AddExtension(int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert_, cert_, nullptr, nullptr, 0);
    if (X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value)) {
      X509_add_ext(cert_, ext, -1);
      X509_EXTENSION_free(ext);
    }
  }
  inline static int serial_ = 0;
  std::filesystem::path pemFile_;
  EVP_PKEY* key_ = nullptr;
  X509* cert_ = nullptr;
};

class TlsTestServer {
 public:
  explicit TlsTestServer(const TestCertificate& certificate)
      : server_(certificate.Cert(), certificate.Key()) {
    server_.Get(".*", [this](const httplib::Request& req, httplib::Response& res) { Serve(req, res); });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // Bounded wait for the listening thread to start accepting.
    for (int i = 0; i < 100000 && !server_.is_running(); ++i) std::this_thread::yield();
  }
  ~TlsTestServer() { Stop(); }

  void Stop() {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    if (thread_.joinable()) thread_.join();
  }

  int Port() const { return port_; }
  std::string Base() const { return "https://127.0.0.1:" + std::to_string(port_); }

  void Put(const std::string& path, std::string body) {
    std::lock_guard lock(mutex_);
    files_[path] = std::move(body);
  }
  // Requests for `path` wait until the server stops.
  void Hold(const std::string& path) {
    std::lock_guard lock(mutex_);
    held_.insert(path);
  }
  // `path` announces its full length but sends only the first `bytes` before closing.
  void Cut(const std::string& path, size_t bytes) {
    std::lock_guard lock(mutex_);
    cut_[path] = bytes;
  }
  std::vector<std::string> Requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
  }

 private:
  void Serve(const httplib::Request& req, httplib::Response& res) {
    std::unique_lock lock(mutex_);
    requests_.push_back(req.path);
    if (held_.count(req.path)) {
      released_.wait(lock, [this] { return stopping_; });
      res.status = 503;
      return;
    }
    auto it = files_.find(req.path);
    if (it == files_.end()) {
      res.status = 404;
      return;
    }
    auto cut = cut_.find(req.path);
    if (cut == cut_.end()) {
      res.set_content(it->second, "application/octet-stream");
      return;
    }
    auto body = std::make_shared<std::string>(it->second.substr(0, cut->second));
    res.set_content_provider(it->second.size(), "application/octet-stream",
                             [body](size_t offset, size_t, httplib::DataSink& sink) {
                               if (offset >= body->size()) return false;  // closes mid-body
                               sink.write(body->data() + offset, body->size() - offset);
                               return true;
                             });
  }

  httplib::SSLServer server_;
  int port_ = 0;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  std::map<std::string, std::string> files_;
  std::set<std::string> held_;
  std::map<std::string, size_t> cut_;
  std::vector<std::string> requests_;
};

}  // namespace testing_support
