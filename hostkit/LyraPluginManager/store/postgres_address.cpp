#include "store/postgres_address.h"

#include <QRegularExpression>
#include <QStringList>
#include <QUrl>
#include <QUrlQuery>
#include <algorithm>
#include <functional>

#include "store/store_error.h"

namespace TarnHost::Store {
namespace {

const QStringList& SslModes() {
  static const QStringList modes{"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};
  return modes;
}

bool IsNumber(const QString& text) {
  return std::all_of(text.begin(), text.end(), [](QChar letter) { return letter.isDigit(); });
}

void TakeQuery(PostgresAddress* address, const QUrl& url) {
  for (const auto& [name, value] : QUrlQuery(url).queryItems(QUrl::FullyDecoded)) {
    if (name == "sslmode") {
      address->ssl_mode = value;
    } else if (name == "sslrootcert") {
      address->ssl_root_cert = value;
    } else {
      // Not named: it may be a password.
      throw CStoreError(
          CStoreError::kRefused,
          QStringLiteral("The address of a plan store takes nothing after \"?\" but sslmode and sslrootcert."));
    }
  }
  if (!address->ssl_mode.isEmpty() && !SslModes().contains(address->ssl_mode)) {
    throw CStoreError(CStoreError::kRefused, QStringLiteral("sslmode in the address of a plan store is one of %1.")
                                                 .arg(SslModes().join(QStringLiteral(", "))));
  }
  if (address->ssl_root_cert.contains(';')) {  // the driver would take it apart there
    throw CStoreError(CStoreError::kRefused,
                      QStringLiteral("sslrootcert in the address of a plan store names a file without \";\"."));
  }
}

// Where the password stands in a text that may be no sound address: from the first colon behind the slashes to the last
// "@". Without an "@" what looks like a port and a database is that.
QString WithStar(const QString& text) {
  const int slashes = text.indexOf(QLatin1String("//"));
  const int begin = slashes < 0 ? 0 : slashes + 2;
  const int colon = text.indexOf(':', begin), at = text.lastIndexOf('@');
  if (colon >= 0 && colon < at) {
    return text.left(colon + 1) + '*' + text.mid(at);
  }
  const QStringList rest = text.mid(colon + 1).section('?', 0, 0).split('/');
  const bool is_port = IsNumber(rest.constFirst()) && rest.size() <= 2;
  return slashes >= 0 && colon >= 0 && at < 0 && !is_port ? text.left(colon + 1) + '*' : text;
}

// Settings like "host=db password=..." are another way to name a database, which no store takes.
QString Masked(const QString& text) {
  const int equals = text.indexOf('='), slashes = text.indexOf(QLatin1String("//"));
  if (equals >= 0 && (slashes < 0 || equals < slashes)) {
    return QStringLiteral("*");
  }
  return WithStar(text).section('?', 0, 0);
}

// Where the servers stand in an address, which is between the user and the database.
struct Span {
  int begin = 0, length = 0;
};

Span ServersIn(const QString& text) {
  static const QRegularExpression end(QStringLiteral("[/?#]"));
  const int after_scheme = text.indexOf(QLatin1String("//")) + 2;
  int stop = text.indexOf(end, after_scheme);
  if (stop < 0) {
    stop = text.size();
  }
  const int at = text.mid(0, stop).lastIndexOf('@');
  const int begin = std::max(at + 1, after_scheme);
  return {begin, stop - begin};
}

// A password with a "/" in it makes a port and a database of what is neither.
bool IsSound(const QUrl& url) {
  const QString path = url.path(QUrl::FullyEncoded);
  return url.isValid() && !url.hasFragment() && !path.contains('@') && path.count('/') <= 1;
}

// Each alone in the address would have to be sound.
std::vector<PostgresAddress::Server> ServersOf(const QString& text) {
  const Span span = ServersIn(text);
  const QStringList names = text.mid(span.begin, span.length).split(',');
  std::vector<PostgresAddress::Server> servers;
  for (const QString& name : names) {
    const QUrl url(QString(text).replace(span.begin, span.length, name));
    if (!IsSound(url) || (names.size() > 1 && url.host().isEmpty())) {
      return {};
    }
    servers.push_back({url.host(), url.port(PostgresAddress::kDefaultPort)});
  }
  return servers;
}

QString WithFirstServer(const QString& text) {
  const Span span = ServersIn(text);
  return QString(text).replace(span.begin, span.length, text.mid(span.begin, span.length).section(',', 0, 0));
}

QString ListOf(const std::vector<PostgresAddress::Server>& servers,
               const std::function<QString(const PostgresAddress::Server&)>& part) {
  QStringList parts;
  for (const PostgresAddress::Server& server : servers) {
    parts.append(part(server));
  }
  return parts.join(',');
}

}  // namespace

bool PostgresAddress::IsMeantBy(const QString& text) {
  return text.startsWith(QLatin1String("postgresql://"));
}

PostgresAddress PostgresAddress::FromText(const QString& text) {
  const std::vector<Server> servers = IsMeantBy(text) ? ServersOf(text) : std::vector<Server>();
  if (servers.empty()) {
    throw CStoreError(CStoreError::kRefused, QStringLiteral("\"%1\" does not name a plan store (sqlite:FILE or"
                                                            " postgresql://USER:PASSWORD@HOST:PORT/DATABASE).")
                                                 .arg(Masked(text)));
  }
  const QUrl url(WithFirstServer(text));
  PostgresAddress address;
  address.servers = servers;
  address.user = url.userName(QUrl::FullyDecoded);
  address.password = url.password(QUrl::FullyDecoded);
  address.database = url.path(QUrl::FullyDecoded).mid(1);
  TakeQuery(&address, url);
  return address;
}

QString PostgresAddress::Hosts() const {
  return ListOf(servers, [](const Server& server) { return server.host; });
}

QString PostgresAddress::Ports() const {
  return ListOf(servers, [](const Server& server) { return QString::number(server.port); });
}

QString PostgresAddress::SessionKind() const {
  return servers.size() > 1 ? QStringLiteral("read-write") : QString();
}

QString PostgresAddress::Place() const {
  const auto shown = [](const Server& server) {
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(server.host);
    url.setPort(server.port == kDefaultPort ? -1 : server.port);
    return url.authority();
  };
  QUrl url;
  url.setScheme(QStringLiteral("postgresql"));
  url.setUserName(user);
  url.setHost(servers.front().host);
  url.setPath('/' + database);
  const QString text = url.toDisplayString();
  const Span span = ServersIn(text);
  return QString(text).replace(span.begin, span.length, ListOf(servers, shown));
}

QString ShownAddress(const QString& text) {
  if (text.startsWith(QLatin1String("sqlite:"))) {
    return text;
  }
  try {
    return PostgresAddress::FromText(text).Place();
  } catch (const CStoreError&) {
    return Masked(text);
  }
}

}  // namespace TarnHost::Store
