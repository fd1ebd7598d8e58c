// The FTP client on libcurl. One easy handle keeps the control connection between transfers, so
// the login, the listing and the downloads share it until Disconnect.
//
// The program does not link libcurl: the library and the many it needs would be loaded at every
// start for an update that rarely runs. It is loaded on the first use of the client and stays
// loaded until the program ends.
#include <QCoreApplication>
#include "update/FtpClient.h"

#include <curl/curl.h>
#include <dlfcn.h>

#include <QMutex>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <map>
#include <optional>
#include <utility>

namespace {
// The functions of libcurl the client calls, resolved from the loaded library.
struct TCurlApi {
  CURL* (*easy_init)() = nullptr;
  CURLcode (*easy_setopt)(CURL*, CURLoption, ...) = nullptr;
  CURLcode (*easy_perform)(CURL*) = nullptr;
  CURLcode (*easy_getinfo)(CURL*, CURLINFO, ...) = nullptr;
  void (*easy_cleanup)(CURL*) = nullptr;
  const char* (*easy_strerror)(CURLcode) = nullptr;
};

template <typename F>
bool Resolve(void* library, const char* name, F* function, QString* error) {
  *function = reinterpret_cast<F>(dlsym(library, name));
  if (*function) return true;
  *error = QStringLiteral("%1 fehlt in der FTP-Bibliothek").arg(QLatin1String(name));
  return false;
}

// The library of that name, loaded once; null and the reason when it cannot be loaded or lacks a
// function. A failed load is tried again at the next use.
const TCurlApi* CurlApi(const QByteArray& library, QString* error) {
  static QMutex mutex;
  static std::map<QByteArray, TCurlApi> loaded;
  const QMutexLocker lock(&mutex);
  if (const auto it = loaded.find(library); it != loaded.end()) return &it->second;
  void* handle = dlopen(library.constData(), RTLD_NOW | RTLD_LOCAL);
  if (!handle) {
    const char* why = dlerror();
    *error = QCoreApplication::translate("TFtpClient", "Die FTP-Bibliothek %1 kann nicht geladen werden: %2")
                 .arg(QString::fromLocal8Bit(library), why ? QString::fromLocal8Bit(why) : QString());
    return nullptr;
  }
  TCurlApi api;
  if (!Resolve(handle, "curl_easy_init", &api.easy_init, error) ||
      !Resolve(handle, "curl_easy_setopt", &api.easy_setopt, error) ||
      !Resolve(handle, "curl_easy_perform", &api.easy_perform, error) ||
      !Resolve(handle, "curl_easy_getinfo", &api.easy_getinfo, error) ||
      !Resolve(handle, "curl_easy_cleanup", &api.easy_cleanup, error) ||
      !Resolve(handle, "curl_easy_strerror", &api.easy_strerror, error)) {
    *error = QCoreApplication::translate("TFtpClient", "Die FTP-Bibliothek %1 ist unbrauchbar: %2").arg(QString::fromLocal8Bit(library), *error);
    dlclose(handle);
    return nullptr;
  }
  // Never unloaded: libcurl and its TLS libraries keep state of their own until the program ends.
  return &loaded.emplace(library, api).first->second;
}
}  // namespace

struct TFtpClient::Handle {
  const TCurlApi* api = nullptr;
  CURL* curl = nullptr;
  char error[CURL_ERROR_SIZE] = {};
  QByteArray received;
  qint64 limit = 0;
  bool tooLarge = false;
};

namespace {
size_t Receive(char* data, size_t size, size_t count, void* user) {
  auto* h = static_cast<TFtpClient::Handle*>(user);
  const size_t bytes = size * count;
  if (h->received.size() + qint64(bytes) > h->limit) {
    h->tooLarge = true;
    return 0;  // ends the transfer with a write error
  }
  h->received.append(data, qsizetype(bytes));
  return bytes;
}

// The reason of a failed transfer: libcurl's own words, then its detail when it gives one.
QString Reason(const TCurlApi& api, CURLcode code, const char* detail) {
  QString text = QString::fromUtf8(api.easy_strerror(code));
  const QString more = QString::fromUtf8(detail).trimmed();
  if (!more.isEmpty() && more != text) text += QStringLiteral(" (") + more + u')';
  return text;
}

// The size of a plain file in one line of a detailed listing, in the Unix form
// ("-rw-r--r-- 1 owner group 400 Dec 15 03:44 KOP301.lfs") or the DOS form
// ("12-15-26  03:44AM  400 KOP301.lfs"); folders, links and other lines give nothing.
std::optional<std::pair<QString, qint64>> ListedFile(const QString& line) {
  static const QRegularExpression unixForm(
      QStringLiteral("\\A-\\S*\\s+\\S+\\s+\\S+\\s+\\S+\\s+([0-9]+)\\s+\\S+\\s+\\S+\\s+\\S+\\s(.+)\\z"));
  static const QRegularExpression dosForm(
      QStringLiteral("\\A[0-9]{2}-[0-9]{2}-[0-9]{2,4}\\s+[0-9]{1,2}:[0-9]{2}(?:[AP]M)?\\s+([0-9]+)\\s(.+)\\z"));
  for (const QRegularExpression* form : {&unixForm, &dosForm}) {
    const QRegularExpressionMatch m = form->match(line);
    if (!m.hasMatch()) continue;
    bool ok = false;
    const qint64 size = m.captured(1).toLongLong(&ok);
    if (!ok) return std::nullopt;
    return std::pair{m.captured(2).trimmed(), size};
  }
  return std::nullopt;
}
}  // namespace

QByteArray TFtpClient::Library = QByteArrayLiteral("libcurl.so.4");

TFtpClient::TFtpClient() = default;

TFtpClient::~TFtpClient() { Disconnect(); }

bool TFtpClient::Load(QString* error) {
  QString why;
  if (CurlApi(Library, &why)) return true;
  if (error) *error = why;
  return false;
}

QByteArray TFtpClient::UrlOf(const QString& name) const {
  // The directory is absolute on the server: "%2F" makes the first change of directory start at
  // its root, whatever folder the login starts in.
  QUrl server;
  server.setScheme(QStringLiteral("ftp"));
  server.setHost(Host, QUrl::StrictMode);
  server.setPort(Port);
  QByteArray url = server.toEncoded() + "/%2F";
  for (const QString& segment : directory_.split(u'/', Qt::SkipEmptyParts)) url += QUrl::toPercentEncoding(segment) + '/';
  if (!url.endsWith('/')) url += '/';
  return url + QUrl::toPercentEncoding(name);
}

bool TFtpClient::Connect() {
  Disconnect();
  QUrl server;
  server.setHost(Host, QUrl::StrictMode);
  if (Host.isEmpty() || !server.isValid() || Port <= 0 || Port > 65535) return false;
  QString error;
  const TCurlApi* api = CurlApi(Library, &error);
  if (!api) return false;
  handle_ = std::make_unique<Handle>();
  handle_->api = api;
  handle_->curl = api->easy_init();
  if (!handle_->curl) {
    handle_.reset();
    return false;
  }
  CURL* c = handle_->curl;
  const auto set = api->easy_setopt;
  set(c, CURLOPT_NOSIGNAL, 1L);
  set(c, CURLOPT_PROTOCOLS_STR, "ftp");
  set(c, CURLOPT_PROXY, "");  // no proxy, whatever the environment says
  set(c, CURLOPT_ERRORBUFFER, handle_->error);
  set(c, CURLOPT_WRITEFUNCTION, &Receive);
  set(c, CURLOPT_WRITEDATA, handle_.get());
  // The user name and password travel as options, never inside a URL that an error could quote.
  const QByteArray user = Username.toUtf8();
  const QByteArray password = Password.toUtf8();
  set(c, CURLOPT_USERNAME, user.constData());
  set(c, CURLOPT_PASSWORD, password.constData());
  // Passive mode (the server's address in its answer is not trusted: the control connection's is
  // used), binary transfers, one change of directory per path.
  set(c, CURLOPT_FTPPORT, static_cast<const char*>(nullptr));
  set(c, CURLOPT_FTP_SKIP_PASV_IP, 1L);
  set(c, CURLOPT_TRANSFERTEXT, 0L);
  set(c, CURLOPT_FTP_FILEMETHOD, long(CURLFTPMETHOD_SINGLECWD));
  // The read time-out: for the connection, for every answer of the server, and for a transfer that
  // moves no byte for that long.
  const long seconds = std::max(1L, long((ReadTimeout + 999) / 1000));
  set(c, CURLOPT_CONNECTTIMEOUT_MS, long(ReadTimeout));
  set(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds);
  set(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
  set(c, CURLOPT_LOW_SPEED_TIME, seconds);
  set(c, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(MaxDownload));
  try {
    // Connecting and logging in: the login directory, nothing transferred.
    QUrl root;
    root.setScheme(QStringLiteral("ftp"));
    root.setHost(Host, QUrl::StrictMode);
    root.setPort(Port);
    Perform(root.toEncoded() + '/', TListing::None, true);
  } catch (const EFtpError&) {
    Disconnect();
    return false;
  }
  return true;
}

void TFtpClient::ChangeDir(const QString& directory) { directory_ = directory; }

QStringList TFtpClient::ListNames() {
  const QString text = QString::fromUtf8(Perform(UrlOf(QString()), TListing::Names, false));
  QStringList names;
  for (QString line : text.split(u'\n', Qt::SkipEmptyParts)) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (!line.isEmpty()) names << line;
  }
  return names;
}

QHash<QString, qint64> TFtpClient::ListSizes() {
  const QString text = QString::fromUtf8(Perform(UrlOf(QString()), TListing::Details, false));
  QHash<QString, qint64> sizes;
  for (QString line : text.split(u'\n', Qt::SkipEmptyParts)) {
    if (line.endsWith(u'\r')) line.chop(1);
    if (const auto file = ListedFile(line)) sizes.insert(file->first, file->second);
  }
  return sizes;
}

QByteArray TFtpClient::Get(const QString& name, qint64* announcedSize) {
  QByteArray bytes = Perform(UrlOf(name), TListing::None, false);
  if (announcedSize) {
    curl_off_t size = -1;
    if (handle_->api->easy_getinfo(handle_->curl, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &size) != CURLE_OK) size = -1;
    *announcedSize = size >= 0 ? qint64(size) : -1;
  }
  return bytes;
}

QByteArray TFtpClient::Perform(const QByteArray& url, TListing listing, bool noBody) {
  if (!handle_) throw EFtpError(QCoreApplication::translate("TFtpClient", "Nicht verbunden").toStdString());
  const TCurlApi& api = *handle_->api;
  CURL* c = handle_->curl;
  api.easy_setopt(c, CURLOPT_URL, url.constData());
  // A URL that ends in "/" is a listing: NLST for the names alone, LIST for details.
  api.easy_setopt(c, CURLOPT_DIRLISTONLY, listing == TListing::Names ? 1L : 0L);
  api.easy_setopt(c, CURLOPT_NOBODY, noBody ? 1L : 0L);
  handle_->received.clear();
  handle_->limit = MaxDownload;
  handle_->tooLarge = false;
  handle_->error[0] = '\0';
  const CURLcode code = api.easy_perform(c);
  if (handle_->tooLarge) throw EFtpError(QCoreApplication::translate("TFtpClient", "Datei größer als %1 Bytes").arg(MaxDownload).toStdString());
  if (code != CURLE_OK) throw EFtpError(Reason(api, code, handle_->error).toStdString());
  return std::exchange(handle_->received, QByteArray());
}

void TFtpClient::Disconnect() {
  if (!handle_) return;
  if (handle_->curl) handle_->api->easy_cleanup(handle_->curl);  // says QUIT on a connection that is still open
  handle_.reset();
}
